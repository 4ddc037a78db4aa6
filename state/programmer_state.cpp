// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/programmer_state.h"

#include <algorithm>
#include <cstring>

// Holds the one shared settings record and the helpers that refill it.
ProgrammerState programmerState;

void StoreActiveAddress(char (&activeAddress)[9], std::string_view bits) {
    // Eight at most, so the ninth byte stays NUL; "101" is followed by six NULs.
    const std::size_t n = std::min<std::size_t>(bits.size(), 8);
    std::memcpy(activeAddress, bits.data(), n);
    std::memset(activeAddress + n, 0, sizeof activeAddress - n);
}

void ResetProgrammerState() {
    programmerState = ProgrammerState{};
}
