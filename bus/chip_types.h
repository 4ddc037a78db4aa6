#pragma once
// The 24Cxx serial EEPROM family, one row per type: the facts the simulator,
// the chip transfers and the command line all need.

#include <array>
#include <optional>
#include <string_view>

struct ChipType {
    std::string_view name; // "24C02" ... "24C512"
    int blocks;            // size in 256-byte blocks (the value eepPages takes for it)
    int addressBytes;      // 1: block number in the device byte; 2: high address byte
    int pageSize;          // bytes per page write, from the datasheets
    int blockBits;         // device-byte bits 1..3 that select the block (24C04/08/16)

    int size() const { return blocks * 256; }
};

inline constexpr std::array<ChipType, 9> kChipTypes{{
    {"24C02", 1, 1, 8, 0},
    {"24C04", 2, 1, 16, 1},
    {"24C08", 4, 1, 16, 2},
    {"24C16", 8, 1, 16, 3},
    {"24C32", 16, 2, 32, 0},
    {"24C64", 32, 2, 32, 0},
    {"24C128", 64, 2, 64, 0},
    {"24C256", 128, 2, 64, 0},
    {"24C512", 256, 2, 128, 0},
}};

// Chips over 15 blocks take two address bytes, the others one.
bool TakesTwoAddressBytes(int blocks);

// The type of that name, ignoring letter case ("24c16" finds 24C16).
std::optional<ChipType> FindChipType(std::string_view name);

// The type of that size in blocks (a value of eepPages).
std::optional<ChipType> ChipTypeOfBlocks(int blocks);

// The chip-type text the programmer shows for a value of eepPages: the
// table's name, "*BRAK*" for 0 (no chip), "24C1024" for 512 (a size the
// adapter cannot transfer but the text knows) and "ERROR" for anything else.
const char* ChipTypeName(int pages);
