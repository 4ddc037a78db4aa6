// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Letter case of the words users type: chip types, fault names, file endings,
// option values are taken in any case.

#include <string>
#include <string_view>

// The text with its ASCII letters in lower case; other bytes as they are.
std::string LowerCase(std::string_view text);
