// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/fast_clock.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

using std::chrono::nanoseconds;

// A counter of 3 ticks per nanosecond from tick 1000 at time 5 ms, and the
// monotonic clock that goes with it, off by `skew` ns when asked.
struct Machine {
    std::uint64_t ticks = 1000;
    std::int64_t skew = 0;
    int reads = 0;

    nanoseconds truth() const {
        return nanoseconds(5'000'000 + static_cast<std::int64_t>(ticks - 1000) / 3);
    }
    nanoseconds at(CounterClock& clock) {
        return clock.now([this] { return ticks; },
                         [this] {
                             ++reads;
                             return truth() + nanoseconds(skew);
                         });
    }
};

} // namespace

// Calibrated, the counter gives the monotonic clock's times without reading
// it: only at the anchors, one interval apart, and after a pause.
TEST(CounterClock, FollowsTheMonotonicClockReadingItOnlyAtAnchors) {
    Machine m;
    CounterClock clock;
    // Calibrating: every call is a reading until the scale is measured.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m.at(clock), m.truth());
        EXPECT_EQ(m.reads, i + 1);
        m.ticks += std::uint64_t{1} << 15;
    }
    const int calibrated = m.reads;
    const struct {
        const char* name;
        std::uint64_t step; // ticks between two calls
        int calls;
    } rows[] = {
        {"port accesses a microsecond apart", 3000, 5000},
        {"a pause of a second between calls", 3'000'000'000, 3},
        {"accesses again", 3000, 2000},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (int i = 0; i < row.calls; ++i) {
            m.ticks += row.step;
            const nanoseconds t = m.at(clock);
            // Both sides round down their own way: a nanosecond or two apart.
            EXPECT_LE(t - m.truth(), nanoseconds(2));
            EXPECT_GE(t - m.truth(), nanoseconds(-2));
        }
    }
    // While the baseline grows the anchors come closer together, later one
    // every 0.7 ms; the pauses each read the clock. Of these 7003 calls, no
    // more than one in fifty reads it.
    EXPECT_LT(m.reads - calibrated, 7003 / 50);
}

// An anchor that finds the monotonic clock behind the counter's estimate
// (it was slewed) holds the time until it catches up: never backwards.
TEST(CounterClock, NeverRunsBackwards) {
    Machine m;
    CounterClock clock;
    nanoseconds last{0};
    for (int i = 0; i < 20000; ++i) {
        m.ticks += 3000;
        m.skew = i > 10000 ? -400 : 0; // the clock is set back by 400 ns halfway
        const nanoseconds t = m.at(clock);
        EXPECT_GE(t, last) << i;
        last = t;
    }
}

// On this machine, with whatever clock it has: each time lies between the
// monotonic clock's readings around it, within a microsecond, through busy
// stretches and pauses.
TEST(FastMonotonicNow, StaysWithinAMicrosecondOfTheMonotonicClock) {
    const auto monotonic = [] { return std::chrono::steady_clock::now().time_since_epoch(); };
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < 200'000; ++i) {
            const nanoseconds before = monotonic();
            const nanoseconds t = FastMonotonicNow();
            const nanoseconds after = monotonic();
            ASSERT_GE(t, before - std::chrono::microseconds(1)) << round << '/' << i;
            ASSERT_LE(t, after + std::chrono::microseconds(1)) << round << '/' << i;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
}
