#include "bus/chip_address.h"
#include "bus/chip_types.h"

#include <gtest/gtest.h>

TEST(ChipTypes, NamesForEveryValueOfEepPages) {
    const struct {
        int pages;
        const char* name;
    } rows[] = {{0, "*BRAK*"},    {1, "24C02"},  {2, "24C04"},   {4, "24C08"},    {8, "24C16"},
                {16, "24C32"},    {32, "24C64"}, {64, "24C128"}, {128, "24C256"}, {256, "24C512"},
                {512, "24C1024"}, {3, "ERROR"},  {-1, "ERROR"},  {1024, "ERROR"}};
    for (const auto& row : rows) {
        EXPECT_STREQ(ChipTypeName(row.pages), row.name) << "pages " << row.pages;
    }
}

TEST(ChipAddress, OffsetToDeviceByteAndAddressBytes) {
    const struct {
        int blocks;
        std::uint8_t device;
        int offset;
        ChipAddress expected;
    } rows[] = {
        {1, 0xA0, 0x0012, {0xA0, {0x12, 0}, 1}},     // 24C02: one byte, no block bits
        {8, 0xA0, 0x07FF, {0xAE, {0xFF, 0}, 1}},     // 24C16 block 7 in the device byte
        {2, 0xA4, 0x0100, {0xA6, {0x00, 0}, 1}},     // 24C04 at 0xA4, block 1
        {15, 0xA0, 0x0E00, {0xBC, {0x00, 0}, 1}},    // fifteen blocks still take one byte
        {16, 0xA0, 0x0F34, {0xA0, {0x0F, 0x34}, 2}}, // 24C32: high and low address byte
        {256, 0xAE, 0xFFFF, {0xAE, {0xFF, 0xFF}, 2}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ChipAddressOf(row.blocks, row.device, row.offset), row.expected)
            << row.blocks << " blocks, offset " << row.offset;
    }
}
