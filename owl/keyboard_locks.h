// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keyboard's lock states, for the status bar's indicators.

#include <optional>

struct TLockStates {
    bool capsLock = false;
    bool numLock = false;
    bool scrollLock = false;
};

// The states as the windowing system reports them, when it does (X11).
std::optional<TLockStates> PlatformLockStates();
