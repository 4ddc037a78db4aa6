// SPDX-License-Identifier: GPL-3.0-or-later
#include "bus/byte_bits.h"

#include <gtest/gtest.h>

// Checks ByteBits both ways: a 16-bit value becomes eight elements and text with the highest bit
// first, and text becomes a byte again. Bits above the lowest eight fall away, and a negative
// value shows as all zeros.
TEST(ByteBits, FromByteToText) {
    // 300 is 256 + 44, so only 44 remains and reads 00101100.
    const struct {
        std::int16_t value;
        const char* text;
    } rows[] = {{0, "00000000"},   {255, "11111111"},   {0xA0, "10100000"}, {1, "00000001"},
                {300, "00101100"}, {32767, "11111111"}, {-1, "00000000"},   {-160, "00000000"}};
    for (const auto& row : rows) {
        ByteBits bits(row.value);
        EXPECT_EQ(bits.ToText(), row.text) << row.value;
    }
}

TEST(ByteBits, NegativeValueSetsOnlyTheLastElement) {
    const ByteBits odd(-5);
    const ByteBits even(-4);
    EXPECT_EQ(odd[7], -1);
    EXPECT_EQ(even[7], 0);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(odd[i], 0);
    }
}

TEST(ByteBits, FromTextToByte) {
    // Only the character 0 counts as zero: the x in 1010000x sets the lowest bit, 160 + 1 = 161.
    const struct {
        const char* text;
        std::int16_t value;
    } rows[] = {{"10100000", 160},
                {"1010000x", 161},
                {"00000000", 0},
                {"11111111", 255},
                {"        ", 255}};
    for (const auto& row : rows) {
        ByteBits bits;
        bits.FromText(row.text);
        EXPECT_EQ(bits.ToByte(), row.value) << row.text;
    }
    // Empty zero-filled storage of eight characters reads as eight ones.
    const char empty[9] = {};
    ByteBits bits;
    bits.FromText(empty);
    EXPECT_EQ(bits.ToByte(), 255);
}
