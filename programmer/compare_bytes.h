// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Comparing what a chip holds with what was meant to be written into it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The first `limit` byte addresses at which the blocks differ, rising; a byte
// beyond the end of the shorter block counts as differing.
std::vector<int> DifferingAddresses(std::span<const std::uint8_t> a,
                                    std::span<const std::uint8_t> b, std::size_t limit);
