// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A chip type as the transfer tests choose it: the programmer state that the
// scan, the type buttons and the "8B" switch leave for it.

#include "bus/chip_types.h"
#include "programmer/type_selection.h"
#include "state/programmer_state.h"

#include <cstdint>
#include <ostream>

struct TypeChoice {
    const char* name;
    std::int16_t eepPages;       // as a scan leaves it
    std::int16_t largeTypePages; // as the type buttons leave it
    std::int16_t eepSmallPages;  // as the "8B" switch leaves it
    bool byName = false;         // chosen by name in the memory dialog instead

    // Puts the choice into the state, with the byte count of the chip.
    void SetIn(ProgrammerState& state) const {
        state.eepSmallPages = eepSmallPages;
        if (byName) {
            const ChipType type = *FindChipType(name);
            ChooseChipType(state, type, 0xA0);
            state.eepCount = type.size();
            return;
        }
        state.eepPages = eepPages;
        state.largeTypePages = largeTypePages;
        state.eepCount = eepPages * 256;
    }
};

// Parameterised tests name the row by its type.
inline void PrintTo(const TypeChoice& choice, std::ostream* out) {
    *out << choice.name;
}
