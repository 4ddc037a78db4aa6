#include "bus/chip_types.h"

#include "base/text_case.h"

bool TakesTwoAddressBytes(int blocks) {
    return blocks > 15;
}

std::optional<ChipType> FindChipType(std::string_view name) {
    for (const ChipType& t : kChipTypes) {
        if (LowerCase(t.name) == LowerCase(name)) {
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

const char* ChipTypeName(int pages) {
    if (pages == 0) {
        return "*BRAK*";
    }
    if (pages == 512) {
        return "24C1024";
    }
    // Every name in the table is a literal, so its data is NUL-terminated.
    const std::optional<ChipType> type = ChipTypeOfBlocks(pages);
    return type ? type->name.data() : "ERROR";
}
