// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The image as rows of text, as the hex view shows them: an address of four
// hexadecimal digits, 16 bytes in hexadecimal, and the same bytes as text
// (printable ASCII as it is, anything else as '.').

#include <cstdint>
#include <span>
#include <string>

inline constexpr int kRowBytes = 16;
// "0000  00 01 .. 0f  ................": every row has this many characters,
// a short last row is padded with blanks.
inline constexpr int kRowTextLength = 4 + 2 + kRowBytes * 3 - 1 + 2 + kRowBytes;

// Rows needed for `count` bytes.
inline int RowsFor(int count) {
    return (count + kRowBytes - 1) / kRowBytes;
}

// The character the text column shows for a byte.
char TextColumnChar(std::uint8_t byte);

// One row: the address of its first byte and its (up to 16) bytes.
std::string ImageRowText(int address, std::span<const std::uint8_t> bytes);
