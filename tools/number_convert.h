// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The number converter: a device address typed as a binary, decimal or
// hexadecimal number, turned into the eight '0'/'1' characters of
// activeAddress (most significant first).
//
// DEC  a number of 0 or more keeps its low eight bits (160 -> 10100000,
//      300 -> 00101100); text without digits is 0. A negative number is no
//      address and is refused.
// BIN  one to eight digits '0'/'1' are a binary number, padded with leading
//      zeros to eight (101 -> 00000101); an empty entry is 0. Any other
//      character is refused, so no entry ever keeps characters of the previous
//      address.
// HEX  the first two characters are the high and the low digit (a single
//      digit is the high one: 5 -> 01010000); a character that is no
//      hexadecimal digit counts as 0; the rest is ignored.

#include <cstdint>
#include <string>
#include <string_view>

enum class NumberFormat : std::int16_t { None = 0, Dec = 1, Bin = 2, Hex = 3 };

struct Conversion {
    enum Kind {
        Unchanged, // no format chosen: the address stays as it is
        Converted, // text holds the eight '0'/'1' characters of the new address
        Refused,   // refusal says why; the address stays as it is
    } kind;
    std::string text;
    enum Refusal {
        None,
        Negative,  // a decimal below 0, in value
        NotBinary, // more than eight digits, or a digit other than 0 and 1
    } refusal = None;
    std::int32_t value = 0;
};

Conversion ConvertNumber(NumberFormat format, std::string_view text);

// '0'..'9' give 0..9, 'A'..'F' and 'a'..'f' 10..15, anything else 0.
int HexDigitValue(char c);
