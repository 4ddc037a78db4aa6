// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The largest bus delay the program takes. One iteration of the bus wait costs
// about 4 ns on a current PC, so a delay of 1000 makes (1000 - 1)^2 iterations,
// about 4 ms, after every port write: far slower than any adapter needs.

#include <cstdint>

inline constexpr std::int32_t kMaxBusDelay = 1000;
