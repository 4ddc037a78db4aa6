// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/port_texts.h"

#include "base/hex_text.h"

#include <iterator>

namespace {

struct CauseText {
    PortFailure why;
    const char* text;
};

// What each cause means for the user, and what to do about it.
constexpr CauseText kCauseTexts[] = {
    {PortFailure::NoSuchPort, "pod tym adresem nie ma portu równoległego"},
    {PortFailure::NoPpdev, "moduł ppdev nie jest załadowany (modprobe ppdev)"},
    {PortFailure::PermissionDenied,
     "brak uprawnień: użytkownik musi należeć do grupy lp (usermod -aG lp, "
     "potem ponowne zalogowanie)"},
    {PortFailure::Busy,
     "port jest zajęty: trzyma go sterownik drukarki lp (modprobe -r lp) lub inny program"},
    {PortFailure::DirectIoDenied,
     "bezpośredni dostęp do portu jest niedozwolony (wymaga uprawnień administratora), "
     "a modułu ppdev nie ma"},
    {PortFailure::NotSupported, "ten komputer nie daje dostępu do portów"},
    {PortFailure::Other, "nie można otworzyć portu"},
};

const char* CauseOf(PortFailure why) {
    for (const CauseText& c : kCauseTexts) {
        if (c.why == why) {
            return c.text;
        }
    }
    return kCauseTexts[std::size(kCauseTexts) - 1].text;
}

} // namespace

std::string PortRefusalText(const PortOpenError& error) {
    const std::string port = error.node.empty() ? PortBaseText(error.base) : error.node;
    std::string text = "Nie można użyć wybranego portu drukarki.\n\nPort " + port + ": " +
                       CauseOf(error.why) + ".";
    if (!error.detail.empty()) {
        text += "\n" + error.detail;
    }
    return text;
}

std::string AdapterRefusalText(const std::string& adapter, AdapterRefusal why,
                               const std::string& detail) {
    const bool usb = adapter.starts_with("CH341A");
    const char* cause = "nie można otworzyć programatora";
    switch (why) {
    case AdapterRefusal::Missing:
        cause = usb ? "programator nie jest podłączony"
                    : "nie ma takiego adaptera: czy jest podłączony i czy moduł i2c-dev jest "
                      "załadowany (modprobe i2c-dev)?";
        break;
    case AdapterRefusal::Forbidden:
        cause = usb ? "brak uprawnień: zainstaluj regułę udev 60-tirvesk-ch341a.rules "
                      "(README) i podłącz programator ponownie"
                    : "brak uprawnień: użytkownik musi należeć do grupy i2c (usermod -aG i2c, "
                      "potem ponowne zalogowanie)";
        break;
    case AdapterRefusal::Busy:
        cause = "programator jest zajęty przez inny program";
        break;
    case AdapterRefusal::None:
    case AdapterRefusal::Other:
        break;
    }
    std::string text = "Nie można użyć wybranego programatora.\n\n" + adapter + ": " + cause + ".";
    if (!detail.empty()) {
        text += "\n" + detail;
    }
    return text;
}

std::string AdapterReadyText(const std::string& identity) {
    return "Można teraz zainstalować pamięć w programatorze " + identity;
}
