// SPDX-License-Identifier: GPL-3.0-or-later
#include "programmer/image_rows.h"

#include "base/hex_text.h"

#include <cassert>

// Formats image bytes as fixed-width rows of address, hexadecimal and text, with TextColumnChar
// keeping control and non-ASCII bytes out of the text.
char TextColumnChar(std::uint8_t byte) {
    return byte >= 0x20 && byte < 0x7F ? static_cast<char>(byte) : '.';
}

std::string ImageRowText(int address, std::span<const std::uint8_t> bytes) {
    assert(bytes.size() <= static_cast<std::size_t>(kRowBytes));
    std::string row = HexText(static_cast<unsigned>(address), 4) + "  ";
    for (int i = 0; i < kRowBytes; ++i) {
        if (i > 0) {
            row += ' ';
        }
        // Blanks stand in for missing bytes, so the text column starts at the same place in a
        // short row.
        row += i < static_cast<int>(bytes.size()) ? HexText(bytes[static_cast<std::size_t>(i)], 2)
                                                  : std::string("  ");
    }
    row += "  ";
    for (const std::uint8_t byte : bytes) {
        row += TextColumnChar(byte);
    }
    row.resize(static_cast<std::size_t>(kRowTextLength), ' ');
    return row;
}
