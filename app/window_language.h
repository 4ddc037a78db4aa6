// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language of the window: Polish, the program's own, or English. Chosen by
// --lang, else by the locale the program was started in.

#include <optional>
#include <string>
#include <string_view>

enum class WindowLanguage { Polish, English };

// "pl" or "en" (--lang's value); none for anything else.
std::optional<WindowLanguage> WindowLanguageNamed(std::string_view name);

// "pl" or "en".
const char* WindowLanguageCode(WindowLanguage language);

// The language of messages as the POSIX locale variables give it (the first
// set of LC_ALL, LC_MESSAGES, LANG; null or empty is unset): Polish for a
// Polish locale, and for "C", "POSIX" or none, where the program speaks as it
// always has; English for any other language.
WindowLanguage WindowLanguageOfLocale(const char* lcAll, const char* lcMessages, const char* lang);
