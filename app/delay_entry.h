// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the bus delay the user typed in "Informacje systemowe".

#include "bus/bus_delay_limits.h" // kMaxBusDelay: (1000 - 1)^2 waits of ~5 ns, ~5 ms per write

#include <cstdint>
#include <string_view>

struct DelayEntry {
    enum Outcome { Set, Unchanged, TooLarge };
    Outcome outcome;
    std::int32_t value; // the number read (for Set, the new busDelay)
};

// The typed text read as a signed decimal number: 0 (also no number at all)
// changes nothing; above kMaxBusDelay is refused; anything else is set,
// negative values included.
DelayEntry ReadDelayEntry(std::string_view text);
