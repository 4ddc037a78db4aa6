// SPDX-License-Identifier: GPL-3.0-or-later
#include "bus/byte_bits.h"

// Fills one array of eight elements from a number or a text and folds it back into either: 5
// becomes 00000101.
void ByteBits::FromByte(std::int16_t value) {
    // The loop stops after the highest set digit, so older elements must be cleared first.
    bits_.fill(0);
    int v = value;
    for (int i = 7; i >= 0; --i) {
        bits_[static_cast<std::size_t>(i)] = static_cast<std::int8_t>(v % 2);
        v /= 2;
        if (v <= 0) { // no further significant digit (a negative value stops here)
            break;
        }
    }
}

void ByteBits::FromText(const char* text) {
    for (std::size_t i = 0; i < 8; ++i) {
        bits_[i] = text[i] == '0' ? 0 : 1;
    }
}

std::int16_t ByteBits::ToByte() const {
    int sum = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        // The unsigned cast turns an element of -1 into 255, so FromByte(-1) reads back as 255.
        sum += static_cast<std::uint8_t>(bits_[i]) << (7 - i);
    }
    return static_cast<std::int16_t>(sum);
}

std::string ByteBits::ToText() const {
    std::string text(8, '0');
    for (std::size_t i = 0; i < 8; ++i) {
        if (bits_[i] == 1) {
            text[i] = '1';
        }
    }
    return text;
}
