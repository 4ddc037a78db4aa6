// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The monotonic clock, read cheaply enough to date every port access.
//
// Where the processor's time-stamp counter runs at a constant rate whatever
// the power state, the time is the counter scaled to nanoseconds against
// readings of the monotonic clock ("anchors"): each thread reads the
// monotonic clock at its first calls, again once the counter has run past the
// next anchor interval, and after any pause longer than that. The scale is
// measured from the first reading on, so the times stay within a fraction of
// a microsecond of the monotonic clock's, and they never run backwards.
// Without such a counter every call reads the monotonic clock.

#include <chrono>
#include <cstdint>

// Nanoseconds of the monotonic clock (std::chrono::steady_clock's epoch).
std::chrono::nanoseconds FastMonotonicNow();

// Whether FastMonotonicNow scales the time-stamp counter on this machine.
bool FastClockUsesCounter();

// The same calibration on counter and clock readings a test supplies: what
// FastMonotonicNow does with the processor's counter and steady_clock.
class CounterClock {
public:
    // Counter ticks between two anchors at most (about 0.7 ms at 3 GHz):
    // short enough that the monotonic clock's own slewing (at most 500 ppm)
    // moves it less than half a microsecond away meanwhile.
    static constexpr std::uint64_t kAnchorTicks = std::uint64_t{1} << 21;

    // Counter ticks a reading of the monotonic clock may take (well under a
    // microsecond): one that takes longer was interrupted and is taken again.
    static constexpr std::uint64_t kReadingTicks = std::uint64_t{1} << 11;

    // The time now: `counter` reads the counter, `monotonic` the monotonic
    // clock, which is read only when an anchor is due.
    template <class Counter, class Monotonic>
    std::chrono::nanoseconds now(Counter&& counter, Monotonic&& monotonic) {
        std::uint64_t ticks = counter();
        if (anchored_ && ticks - anchorTicks_ < interval_) {
            return Latest(anchorNs_ +
                          static_cast<std::int64_t>(((ticks - anchorTicks_) * scale_) >> 32));
        }
        // The reading belongs to the counter values around it; one the
        // system interrupted would put the anchor off by the interruption.
        for (int attempt = 0;; ++attempt) {
            const std::chrono::nanoseconds reading = monotonic();
            const std::uint64_t after = counter();
            if (after - ticks < kReadingTicks || attempt == 3) {
                return anchor(ticks + (after - ticks) / 2, reading);
            }
            ticks = after;
        }
    }

private:
    std::chrono::nanoseconds anchor(std::uint64_t ticks, std::chrono::nanoseconds now);
    std::chrono::nanoseconds Latest(std::int64_t ns) {
        last_ = ns > last_ ? ns : last_;
        return std::chrono::nanoseconds(last_);
    }

    bool anchored_ = false;
    std::uint64_t anchorTicks_ = 0;
    std::int64_t anchorNs_ = 0;
    std::uint64_t baseTicks_ = 0; // the first reading, where the scale is measured from
    std::int64_t baseNs_ = 0;
    std::uint64_t scale_ = 0;    // nanoseconds per tick, times 2^32; 0 until measured
    std::uint64_t interval_ = 1; // ticks to the next anchor: every call until scaled
    std::int64_t last_ = 0;      // the latest time given
};
