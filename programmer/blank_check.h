// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a chip's bytes are all erased: what "Sprawdź czy pusta" and the
// command line's blank say.

#include <cstdint>
#include <optional>
#include <span>

inline constexpr std::uint8_t kErasedByte = 0xFF;

struct BlankCheck {
    std::optional<int> first; // the address of the first byte that is not erased
    int count = 0;            // how many are not

    bool blank() const { return !first.has_value(); }
};

// The bytes, the first of which is chip address `from`.
BlankCheck CheckBlank(int from, std::span<const std::uint8_t> bytes,
                      std::uint8_t erased = kErasedByte);
