// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/progress_line.h"

#include <cstdio>

// Keeps one terminal line up to date: begin names a phase and starts its time, show rewrites the
// line, and end closes it. The open_ flag tells whether a newline is still due, so end can be
// called repeatedly, as begin and the destructor do.
ProgressLine::ProgressLine(std::ostream& out, bool enabled, Clock now)
    : out_(out), enabled_(enabled), now_(std::move(now)) {}

ProgressLine::~ProgressLine() {
    end();
}

std::chrono::nanoseconds ProgressLine::SteadyNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

void ProgressLine::begin(std::string_view phase) {
    end();
    phase_ = phase;
    started_ = now_();
}

void ProgressLine::show(int done, int total) {
    // Returning here leaves open_ false, so end writes no newline either.
    if (!enabled_) {
        return;
    }
    const std::chrono::duration<double> elapsed = now_() - started_;
    char text[96];
    // Fixed widths: every rewrite covers the one before it.
    std::snprintf(text, sizeof text, "\r%-5s %5d/%5d bytes %6.1f s", phase_.c_str(), done, total,
                  elapsed.count());
    out_ << text << std::flush;
    open_ = true;
}

void ProgressLine::end() {
    if (open_) {
        out_ << '\n' << std::flush;
        open_ = false;
    }
}
