// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Byte strings the tests compare, and a pattern to fill images, chips and
// files with.

#include <cstddef>
#include <cstdint>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// Bytes that vary from one to the next, the same for the same seed; another
// seed gives other bytes.
inline Bytes Pattern(std::size_t size, unsigned seed) {
    Bytes bytes(size);
    std::uint32_t x = seed * 2654435761u + 1;
    for (auto& b : bytes) {
        x = x * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(x >> 16);
    }
    return bytes;
}

// 0, 1, 2, ...: the bytes the chips must show where a file filled them.
inline Bytes Counting(std::size_t size) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i & 0xFF);
    }
    return bytes;
}
