// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/programmer_state.h"
#include "tools/number_convert.h"

#include <gtest/gtest.h>

// Checks how text typed as decimal, hex or binary becomes an eight-character binary address, using
// tables of inputs and expected results. One table holds text that must convert, the other text
// that must be refused, along with the reason and the value reported. The last test passes a
// conversion's text on to StoreActiveAddress, which puts it into a nine-byte buffer. Row names are
// streamed into the failure messages, so a failing row can be found within its loop.
TEST(NumberConvert, ConvertsEachFormat) {
    const struct {
        const char* name;
        NumberFormat format;
        // Hex fills the high four bits from the first character, so "5" gives 01010000. Binary is
        // padded on the left instead, so "101" gives 00000101.
        const char* typed;
        // Decimal keeps its low eight bits: 300 is 256 + 44, and 44 is 00101100; 40000 is 156 *
        // 256 + 64, hence 01000000.
        const char* address;
    } rows[] = {
        {"DEC 160", NumberFormat::Dec, "160", "10100000"},
        {"DEC 5", NumberFormat::Dec, "5", "00000101"},
        {"DEC 255", NumberFormat::Dec, "255", "11111111"},
        {"DEC 0", NumberFormat::Dec, "0", "00000000"},
        {"DEC empty", NumberFormat::Dec, "", "00000000"},
        {"DEC letters", NumberFormat::Dec, "abc", "00000000"},
        {"DEC 300 keeps its low eight bits", NumberFormat::Dec, "300", "00101100"},
        {"DEC 40000 keeps its low eight bits", NumberFormat::Dec, "40000", "01000000"},
        {"DEC -0 is 0", NumberFormat::Dec, "-0", "00000000"},
        {"HEX A0", NumberFormat::Hex, "A0", "10100000"},
        {"HEX a0", NumberFormat::Hex, "a0", "10100000"},
        {"HEX FF", NumberFormat::Hex, "FF", "11111111"},
        {"HEX one digit is the high one", NumberFormat::Hex, "5", "01010000"},
        {"HEX G counts as 0", NumberFormat::Hex, "G7", "00000111"},
        {"HEX third character ignored", NumberFormat::Hex, "1F3", "00011111"},
        {"HEX empty", NumberFormat::Hex, "", "00000000"},
        {"BIN eight digits as typed", NumberFormat::Bin, "10100000", "10100000"},
        {"BIN short entry padded on the left", NumberFormat::Bin, "101", "00000101"},
        {"BIN single one", NumberFormat::Bin, "1", "00000001"},
        {"BIN empty", NumberFormat::Bin, "", "00000000"},
    };
    for (const auto& row : rows) {
        const Conversion c = ConvertNumber(row.format, row.typed);
        EXPECT_EQ(c.kind, Conversion::Converted) << row.name;
        EXPECT_EQ(c.text, row.address) << row.name;
    }
}

TEST(NumberConvert, RefusesWhatIsNoAddressInItsFormat) {
    const struct {
        const char* name;
        NumberFormat format;
        const char* typed;
        Conversion::Refusal refusal;
        // A negative refusal carries the number that was read, such as -160, while the binary
        // refusals leave 0 here.
        std::int32_t value;
    } rows[] = {
        {"DEC -1", NumberFormat::Dec, "-1", Conversion::Negative, -1},
        {"DEC -3", NumberFormat::Dec, "-3", Conversion::Negative, -3},
        {"DEC -160", NumberFormat::Dec, "-160", Conversion::Negative, -160},
        {"BIN other digit", NumberFormat::Bin, "10100200", Conversion::NotBinary, 0},
        {"BIN blank", NumberFormat::Bin, "1010 ", Conversion::NotBinary, 0},
        {"BIN letters", NumberFormat::Bin, "abc", Conversion::NotBinary, 0},
        {"BIN nine digits", NumberFormat::Bin, "101000001", Conversion::NotBinary, 0},
    };
    for (const auto& row : rows) {
        const Conversion c = ConvertNumber(row.format, row.typed);
        EXPECT_EQ(c.kind, Conversion::Refused) << row.name;
        EXPECT_EQ(c.refusal, row.refusal) << row.name;
        EXPECT_EQ(c.value, row.value) << row.name;
    }
    // With no format chosen the result is a third kind, neither converted nor refused, even for
    // text that is valid decimal.
    EXPECT_EQ(ConvertNumber(NumberFormat::None, "160").kind, Conversion::Unchanged);
}

TEST(NumberConvert, StoringReplacesTheWholePreviousAddress) {
    // Starting from eight ones makes a partial store visible, because any position left unwritten
    // would still show a 1.
    char active[9] = "11111111";
    StoreActiveAddress(active, ConvertNumber(NumberFormat::Bin, "1").text);
    EXPECT_STREQ(active, "00000001");
    EXPECT_EQ(active[8], '\0');
}
