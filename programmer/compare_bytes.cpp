// SPDX-License-Identifier: GPL-3.0-or-later
#include "programmer/compare_bytes.h"

#include <algorithm>

// Runs to the end of the longer span and tests the index against both sizes before reading either,
// so {1,2} against {1,3,4} gives 1 and 2; a limit of 0 gives an empty list.
std::vector<int> DifferingAddresses(std::span<const std::uint8_t> a,
                                    std::span<const std::uint8_t> b, std::size_t limit) {
    std::vector<int> found;
    const std::size_t longer = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < longer && found.size() < limit; ++i) {
        if (i >= a.size() || i >= b.size() || a[i] != b[i]) {
            found.push_back(static_cast<int>(i));
        }
    }
    return found;
}
