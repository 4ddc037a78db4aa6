// SPDX-License-Identifier: GPL-3.0-or-later
#include "owl/keyboard_locks.h"

#include <QGuiApplication>

#if defined(TIRVESK_HAVE_X11)
#include <X11/XKBlib.h>
#include <qguiapplication_platform.h>
#endif

// Asks the X server for three keyboard indicators by name. The result is empty when the build has
// no X11 support, when Qt runs on another platform than xcb, or when there is no display
// connection.
std::optional<TLockStates> PlatformLockStates() {
#if defined(TIRVESK_HAVE_X11)
    if (QGuiApplication::platformName() != "xcb") {
        return std::nullopt;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    if (display == nullptr) {
        return std::nullopt;
    }
    TLockStates states;
    // Each entry points into states, so the loop below fills the returned value directly.
    const struct {
        const char* name;
        bool* state;
    } indicators[] = {{"Caps Lock", &states.capsLock},
                      {"Num Lock", &states.numLock},
                      {"Scroll Lock", &states.scrollLock}};
    for (const auto& indicator : indicators) {
        // True asks for existing atoms only: a name the server does not know gives None, and that
        // lock keeps its initial false.
        const Atom atom = XInternAtom(display, indicator.name, True);
        Bool on = False;
        if (atom != None && XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr)) {
            *indicator.state = on == True;
        }
    }
    return states;
#else
    return std::nullopt;
#endif
}
