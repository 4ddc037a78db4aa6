#include "programmer/type_selection.h"

#include "programmer/programmer_state.h"

#include <algorithm>
#include <cstring>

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
        char* out = state.activeAddress;
        const std::size_t n = std::min(selected->size(), sizeof state.activeAddress - 1);
        std::memset(out, 0, sizeof state.activeAddress);
        std::memcpy(out, selected->data(), n);
    }
    ApplyLargeType(state);
}
