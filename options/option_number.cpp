// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/option_number.h"

#include <cctype>
#include <charconv>
#include <limits>

// Reads a whole text as a number without a sign. The prefix picks the radix and from_chars
// converts the rest: "0x1F" gives 31, "017" gives 15, and "08" gives nothing because 8 is no octal
// digit.
std::optional<std::int64_t> ReadOptionNumber(std::string_view text) {
    int radix = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        radix = 16;
        text.remove_prefix(2);
    } else if (text.size() > 1 && text[0] == '0') {
        radix = 8;
        text.remove_prefix(1);
    }
    if (text.empty() || !std::isxdigit(static_cast<unsigned char>(text[0]))) {
        return std::nullopt; // no sign after the 0x either
    }
    std::uint64_t magnitude = 0;
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, magnitude, radix);
    // Overflowing digits are still consumed to the end, so they pass this test and saturate below;
    // trailing text does not.
    if (stop != end) {
        return std::nullopt;
    }
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (ec == std::errc::result_out_of_range || magnitude > kMax) {
        magnitude = kMax;
    }
    return static_cast<std::int64_t>(magnitude);
}
