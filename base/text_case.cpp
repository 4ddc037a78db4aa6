// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/text_case.h"

#include <algorithm>
#include <cctype>

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}
