// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_language.h"

std::optional<WindowLanguage> WindowLanguageNamed(std::string_view name) {
    if (name == "pl") {
        return WindowLanguage::Polish;
    }
    if (name == "en") {
        return WindowLanguage::English;
    }
    return std::nullopt;
}

const char* WindowLanguageCode(WindowLanguage language) {
    return language == WindowLanguage::English ? "en" : "pl";
}

WindowLanguage WindowLanguageOfLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    std::string_view locale;
    for (const char* variable : {lcAll, lcMessages, lang}) {
        if (variable != nullptr && *variable != '\0') {
            locale = variable;
            break;
        }
    }
    // language[_territory][.codeset][@modifier]
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    if (language.empty() || language == "C" || language == "POSIX" || language == "pl") {
        return WindowLanguage::Polish;
    }
    return WindowLanguage::English;
}
