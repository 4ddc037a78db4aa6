#include "programmer/type_selection.h"

#include "bus/chip_types.h"
#include "state/programmer_state.h"

const char* ChooseLargeType(ProgrammerState& state, int blocks) {
    if (state.eepPages == 1) {
        state.largeTypePages = static_cast<std::int16_t>(blocks);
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
