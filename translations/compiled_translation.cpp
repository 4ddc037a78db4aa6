// SPDX-License-Identifier: GPL-3.0-or-later
#include "translations/compiled_translation.h"

// Hands out the compiled English translation for exactly "en" and an empty span for any other
// language.
std::span<const unsigned char> CompiledTranslationData_en();

std::span<const unsigned char> CompiledTranslation(std::string_view language) {
    if (language == "en") {
        return CompiledTranslationData_en();
    }
    return {};
}
