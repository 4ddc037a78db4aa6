// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/progress_line.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace std::chrono_literals;

struct FakeClock {
    std::chrono::nanoseconds now{0};
    // The returned function keeps a pointer to this object, so the clock must outlive the
    // ProgressLine that calls it.
    ProgressLine::Clock clock() {
        return [this] { return now; };
    }
};

// The first phase begins at 7 s and its last report comes at 8.5 s, hence 1.5 s. The second begins
// at 8.5 s and reports at 8.8 s, hence 0.3 s. Beginning it also ends the first line with a
// newline.
TEST(ProgressLine, RewritesOneLineWithTheTimeOfItsPhase) {
    std::ostringstream out;
    FakeClock time;
    time.now = 7s; // the line counts from the phase's begin, not from zero
    {
        ProgressLine progress(out, true, time.clock());
        progress.begin("write");
        progress.show(16, 2048);
        time.now += 1500ms;
        progress.show(2048, 2048);
        progress.begin("check");
        time.now += 300ms;
        progress.show(256, 2048);
    } // the destructor ends the open line
    EXPECT_EQ(out.str(), "\rwrite    16/ 2048 bytes    0.0 s"
                         "\rwrite  2048/ 2048 bytes    1.5 s\n"
                         "\rcheck   256/ 2048 bytes    0.3 s\n");
}

TEST(ProgressLine, SwitchedOffWritesNothing) {
    std::ostringstream out;
    ProgressLine progress(out, false);
    progress.begin("read");
    progress.show(256, 65536);
    progress.end();
    EXPECT_EQ(out.str(), "");
}

TEST(ProgressLine, EndWithoutALineWritesNoNewline) {
    std::ostringstream out;
    ProgressLine progress(out, true);
    progress.begin("read");
    // No show() has opened a line, so neither this call nor the repeated one has anything to end.
    progress.end();
    progress.end();
    EXPECT_EQ(out.str(), "");
}

} // namespace
