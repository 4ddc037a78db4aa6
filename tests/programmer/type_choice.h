#pragma once
// A chip type as the transfer tests choose it: the programmer state that the
// scan, the type buttons and the "8B" switch leave for it.

#include "state/programmer_state.h"

#include <cstdint>
#include <ostream>

struct TypeChoice {
    const char* name;
    std::int16_t eepPages;       // as a scan leaves it
    std::int16_t largeTypePages; // as the type buttons leave it
    std::int16_t eepSmallPages;  // as the "8B" switch leaves it

    // Puts the choice into the state, with the byte count of eepPages blocks.
    void SetIn(ProgrammerState& state) const {
        state.eepPages = eepPages;
        state.largeTypePages = largeTypePages;
        state.eepSmallPages = eepSmallPages;
        state.eepCount = eepPages * 256;
    }
};

// Parameterised tests name the row by its type.
inline void PrintTo(const TypeChoice& choice, std::ostream* out) {
    *out << choice.name;
}
