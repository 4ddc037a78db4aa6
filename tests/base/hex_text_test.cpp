// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/hex_text.h"

#include <gtest/gtest.h>

// Pins down hexadecimal output and digit parsing at their edges. The width is a minimum, never a
// cut: 0x3bc at width 2 stays "3bc", while 5 becomes "05".
TEST(HexText, LowerCaseDigitsWithZerosInFrontUpToTheWidth) {
    const struct {
        std::uint64_t value;
        int digits;
        const char* text;
    } rows[] = {
        {0, 1, "0"},         {0, 2, "00"},
        {5, 2, "05"},        {0xa0, 2, "a0"},
        {0x3bc, 1, "3bc"},   {0x3bc, 2, "3bc"},
        {0xffff, 4, "ffff"}, {0xffffffffffffffff, 1, "ffffffffffffffff"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(HexText(row.value, row.digits), row.text) << row.value << '/' << row.digits;
    }
    EXPECT_EQ(HexNumber(0x378), "0x378");
    EXPECT_EQ(HexNumber(5, 2), "0x05");
}

TEST(HexDigit, EitherCaseAndNothingElse) {
    const struct {
        char c;
        int value;
    } rows[] = {{'0', 0},  {'9', 9},  {'a', 10}, {'F', 15}, {'g', -1}, {'G', -1},
                {' ', -1}, {'/', -1}, {':', -1}, {'@', -1}, {'`', -1}};
    // The refused characters include the direct neighbours of the valid ranges, such as '/' and
    // ':' around the digits, where an off-by-one comparison would show.
    for (const auto& row : rows) {
        EXPECT_EQ(HexDigit(row.c), row.value) << row.c;
    }
}
