// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/address_text.h"

#include <gtest/gtest.h>

// Checks how a byte is shown as text and how an address of eight characters becomes a byte. The
// number form puts "$0" before unpadded hex, so 10 gives $0aH and 160 gives $0a0H; the composed
// form has no such zero.
TEST(AddressText, NumberAndComposedByteDisplays) {
    const struct {
        int byte;
        const char* number;
        const char* composed;
    } rows[] = {
        {160, "$0a0H  #160", "10100000 $a0 #160"}, {5, "$05H  #5", "00000101 $5 #5"},
        {0, "$00H  #0", "00000000 $0 #0"},         {255, "$0ffH  #255", "11111111 $ff #255"},
        {165, "$0a5H  #165", "10100101 $a5 #165"}, {10, "$0aH  #10", "00001010 $a #10"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(AddressNumberText(row.byte), row.number) << row.byte;
        EXPECT_EQ(ComposedByteText(row.byte), row.composed) << row.byte;
    }
}

TEST(AddressText, AddressByteCountsEveryCharacterButZeroAsOne) {
    const struct {
        const char* name;
        char text[9];
        int byte;
    } rows[] = {
        {"write form of 24C02", "10100000", 160},
        {"odd character counts as one", "1010000x", 161},
        {"empty address: eight NULs", {}, 255},
        {"all zeros", "00000000", 0},
    };
    // Just '0' clears a bit: 1010000x reads as 10100001 = 161, and eight NULs as 255.
    for (const auto& row : rows) {
        EXPECT_EQ(AddressByte(row.text), row.byte) << row.name;
    }
}
