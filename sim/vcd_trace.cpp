// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/vcd_trace.h"

#include "sim/stop_signals.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr std::size_t kFlushAt = 64 * 1024;

// Writes all of text; false with errno set on failure.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string WriteError(const std::string& path, int error) {
    return "Cannot write the trace file \"" + path + "\": " + std::strerror(error);
}
} // namespace

VcdTraceOpening VcdTrace::Create(const std::string& path) {
    VcdTraceOpening result;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        result.errorNumber = errno;
        result.error =
            "Cannot create the trace file \"" + path + "\": " + std::strerror(result.errorNumber);
        return result;
    }
    // The header goes out now: a file that cannot be written (a full disk,
    // /dev/full) is refused before the bus runs.
    if (!WriteAll(fd, VcdFormat::Header("Tirvesk LT simulated adapter"))) {
        result.errorNumber = errno;
        result.error = WriteError(path, errno);
        ::close(fd);
        return result;
    }
    CatchStopSignals();
    result.trace.reset(new VcdTrace(path, fd));
    return result;
}

VcdTrace::VcdTrace(std::string path, int fd)
    : path_(std::move(path)), fd_(fd), lastFlush_(std::chrono::steady_clock::now()) {
    buffer_.reserve(kFlushAt + 256);
}

VcdTrace::~VcdTrace() {
    finish();
}

bool VcdTrace::finish() {
    if (!finished_) {
        finished_ = true;
        format_.close(buffer_);
        flush();
        if (::close(fd_) != 0 && error_.empty()) {
            errorNumber_ = errno;
            error_ = WriteError(path_, errno);
        }
    }
    return error_.empty();
}

void VcdTrace::lines(bool scl, bool sda, SimTime at) {
    if (finished_) {
        return;
    }
    if (StopSignalCaught()) {
        finish();
        EndAsSignalled();
    }
    const bool stop = format_.started() && scl && format_.scl() && sda && !format_.sda();
    format_.lines(scl, sda, at, buffer_);
    if (buffer_.size() >= kFlushAt ||
        (stop && std::chrono::steady_clock::now() - lastFlush_ >= kFlushEvery)) {
        flush();
    }
}

void VcdTrace::flush() {
    lastFlush_ = std::chrono::steady_clock::now();
    if (buffer_.empty()) {
        return;
    }
    if (!WriteAll(fd_, buffer_) && error_.empty()) {
        errorNumber_ = errno;
        error_ = WriteError(path_, errno);
    }
    buffer_.clear();
}
