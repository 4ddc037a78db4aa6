// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the numbers given to the command-line options.

#include <cstdint>
#include <optional>
#include <string_view>

// A number as the options take it, read as strtol reads it with base 0: 0x
// (or 0X) followed by hexadecimal digits, 0 followed by octal digits, else
// decimal digits; nothing else (no sign, no blanks). Values beyond 63 bits
// saturate at the largest int64_t.
std::optional<std::int64_t> ReadOptionNumber(std::string_view text);
