// SPDX-License-Identifier: GPL-3.0-or-later
#include "programmer/blank_check.h"

// Scans to the end even after a mismatch, because the count covers the whole range; an empty range
// is blank.
BlankCheck CheckBlank(int from, std::span<const std::uint8_t> bytes, std::uint8_t erased) {
    BlankCheck check;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != erased) {
            if (!check.first) {
                check.first = from + static_cast<int>(i);
            }
            ++check.count;
        }
    }
    return check;
}
