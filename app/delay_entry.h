#pragma once
// Reading the bus delay the user typed in "Informacje systemowe".

#include <cstdint>
#include <string_view>

// The largest delay accepted. The wait after every port write grows with the
// square of the delay, (busDelay - 1)^2 iterations of about 5 ns on a current
// PC (bench/): 1000 gives about 5 ms per port write, already a very slow bus,
// and keeps the program responsive. Larger values would freeze the program
// for minutes during a chip transfer.
inline constexpr std::int32_t kMaxBusDelay = 1000;

struct DelayEntry {
    enum Outcome { Set, Unchanged, TooLarge };
    Outcome outcome;
    std::int32_t value; // the number read (for Set, the new busDelay)
};

// The typed text read as a signed decimal number: 0 (also no number at all)
// changes nothing; above kMaxBusDelay is refused; anything else is set,
// negative values included.
DelayEntry ReadDelayEntry(std::string_view text);
