// SPDX-License-Identifier: GPL-3.0-or-later
#include "owl/owner_focus.h"

#include <QWidget>

// Activates the top-level window of owner; a null owner or hidden window is left alone.
void ReturnFocusTo(QWidget* owner) {
    if (owner == nullptr || !owner->window()->isVisible()) {
        return;
    }
    owner->window()->activateWindow();
}
