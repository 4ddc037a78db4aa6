// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A byte as eight bit elements, element 0 the most significant; converts to and
// from the eight-character '0'/'1' texts the dialogs show.

#include <array>
#include <cstdint>
#include <string>

class ByteBits {
public:
    explicit ByteBits(std::int16_t value = 0) { FromByte(value); }

    // Places the value's binary digits from element 7 towards element 0, each
    // the signed remainder of a division by 2. 0..32767 give the low eight bits;
    // a negative value sets only element 7 (to 0 or -1).
    void FromByte(std::int16_t value);

    // Element i = 0 where character i is '0', 1 for anything else. Reads exactly
    // eight characters: the caller's storage must hold at least eight.
    void FromText(const char* text);

    std::int16_t ToByte() const;
    std::string ToText() const; // '1' where an element is 1, '0' elsewhere

    std::int8_t operator[](int i) const { return bits_[static_cast<std::size_t>(i)]; }

private:
    std::array<std::int8_t, 8> bits_{};
};
