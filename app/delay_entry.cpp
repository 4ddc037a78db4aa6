// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/delay_entry.h"

#include "tools/number_text.h"

DelayEntry ReadDelayEntry(std::string_view text) {
    const std::int32_t value = ReadSignedDecimal(text);
    if (value == 0) {
        return {DelayEntry::Unchanged, value};
    }
    // The comparison is strict, so kMaxBusDelay itself is still set. A refused number is returned
    // along with the outcome.
    if (value > kMaxBusDelay) {
        return {DelayEntry::TooLarge, value};
    }
    return {DelayEntry::Set, value};
}
