// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's translations, compiled from translations/*.ts by the build and
// linked into the program.

#include <span>
#include <string_view>

// The compiled translation (Qt's .qm form) into language ("en"), or an empty
// span when the program has none for it. The source texts are Polish: "pl"
// needs none.
std::span<const unsigned char> CompiledTranslation(std::string_view language);
