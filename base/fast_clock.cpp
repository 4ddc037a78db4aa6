// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/fast_clock.h"

#include <algorithm>
#include <cmath>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#define TIRVESK_HAVE_TSC 1
#endif

namespace {

// The scale is first measured over this many ticks (some microseconds);
// until then every call reads the monotonic clock.
constexpr std::uint64_t kFirstScaleTicks = std::uint64_t{1} << 16;

std::chrono::nanoseconds Monotonic() {
    return std::chrono::steady_clock::now().time_since_epoch();
}

#ifdef TIRVESK_HAVE_TSC
// An invariant counter: constant rate in every power state (CPUID
// 0x80000007, EDX bit 8).
bool InvariantCounter() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (__get_cpuid(0x80000000u, &a, &b, &c, &d) == 0 || a < 0x80000007u) {
        return false;
    }
    __get_cpuid(0x80000007u, &a, &b, &c, &d);
    return (d & (1u << 8)) != 0;
}

const bool kCounter = InvariantCounter();
#else
constexpr bool kCounter = false;
#endif

} // namespace

std::chrono::nanoseconds CounterClock::anchor(std::uint64_t ticks, std::chrono::nanoseconds now) {
    const std::int64_t ns = now.count();
    if (!anchored_) {
        anchored_ = true;
        baseTicks_ = ticks;
        baseNs_ = ns;
    } else if (const std::uint64_t span = ticks - baseTicks_;
               span >= kFirstScaleTicks && ns > baseNs_) {
        scale_ = static_cast<std::uint64_t>(std::ldexp(static_cast<double>(ns - baseNs_), 32) /
                                            static_cast<double>(span));
        // The scale is only as good as the baseline is long: the next
        // anchor comes after a sixteenth of it, so that the error the
        // readings' jitter leaves in the scale grows to no more than a
        // sixteenth of that jitter before it is corrected.
        interval_ = std::min(kAnchorTicks, span / 16);
    }
    anchorTicks_ = ticks;
    anchorNs_ = ns;
    return Latest(ns);
}

bool FastClockUsesCounter() {
    return kCounter;
}

std::chrono::nanoseconds FastMonotonicNow() {
#ifdef TIRVESK_HAVE_TSC
    if (kCounter) {
        thread_local CounterClock clock;
        return clock.now([] { return __rdtsc(); }, Monotonic);
    }
#endif
    return Monotonic();
}
