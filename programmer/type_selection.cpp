// SPDX-License-Identifier: GPL-3.0-or-later
#include "programmer/type_selection.h"

#include "bus/chip_address.h"
#include "bus/chip_types.h"
#include "state/programmer_state.h"

#include <cstdio>

const char* ChooseLargeType(ProgrammerState& state, int blocks) {
    if (state.eepPages == 1) {
        state.largeTypePages = static_cast<std::int16_t>(blocks);
        state.chipModel = -1; // the button names the type now
    }
    return blocks == 0 ? nullptr : ChipTypeName(blocks);
}

void FlipSmallPages(ProgrammerState& state) {
    state.eepSmallPages = state.eepSmallPages == 0 ? 1 : 0;
}

void ApplyLargeType(ProgrammerState& state) {
    if (state.largeTypePages > 15) {
        state.eepPages = state.largeTypePages;
    }
}

void AcceptDetection(ProgrammerState& state, std::optional<std::string_view> selected) {
    if (selected) {
        StoreActiveAddress(state.activeAddress, *selected);
    }
    ApplyLargeType(state);
}

ChipType TypeInForce(const ProgrammerState& state) {
    if (state.chipModel >= 0 && state.chipModel < static_cast<int>(kChipTypes.size())) {
        const ChipType& chosen = kChipTypes[static_cast<std::size_t>(state.chipModel)];
        if (chosen.blocks == state.eepPages) {
            return chosen;
        }
    }
    if (const std::optional<ChipType> type = ChipTypeOfBlocks(state.eepPages)) {
        return *type;
    }
    return AddressingOfBlocks(state.eepPages);
}

void ChooseChipType(ProgrammerState& state, const ChipType& type, std::uint8_t device) {
    state.eepPages = static_cast<std::int16_t>(type.blocks);
    state.largeTypePages = static_cast<std::int16_t>(type.addressBytes == 2 ? type.blocks : 0);
    for (std::size_t i = 0; i < kChipTypes.size(); ++i) {
        if (kChipTypes[i].name == type.name) {
            state.chipModel = static_cast<std::int16_t>(i);
        }
    }
    state.chipDevice = device;
}

std::string DeviceByteText(int device) {
    char text[8];
    std::snprintf(text, sizeof text, "$%02X", static_cast<unsigned>(device) & 0xFFu);
    return text;
}

std::string TypeInForceText(const ProgrammerState& state) {
    if (state.eepPages == 0 && state.largeTypePages <= 15) {
        return ChipTypeName(0);
    }
    ProgrammerState applied = state;
    ApplyLargeType(applied);
    return std::string(TypeInForce(applied).name) + " @ " + DeviceByteText(state.chipDevice);
}
