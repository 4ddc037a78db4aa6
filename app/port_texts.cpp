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
