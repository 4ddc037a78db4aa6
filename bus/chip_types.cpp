#include "bus/chip_types.h"

#include <cctype>

namespace {
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}
} // namespace

bool TakesTwoAddressBytes(int blocks) {
    return blocks > 15;
}

std::optional<ChipType> FindChipType(std::string_view name) {
    for (const ChipType& t : kChipTypes) {
        if (SameIgnoringCase(t.name, name)) {
            return t;
        }
    }
    return std::nullopt;
}

std::optional<ChipType> ChipTypeOfBlocks(int blocks) {
    for (const ChipType& t : kChipTypes) {
        if (t.blocks == blocks) {
            return t;
        }
    }
    return std::nullopt;
}
