// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a modal window keeps the user away from a widget: what the mouse
// and the keyboard cannot reach, a screen reader's action must not reach
// either.

class QWidget;

// True while the modal window shown last is neither widget's window nor one
// it opened, and blocks it: an application-modal window blocks every other
// window, a window-modal one the windows it was opened from.
bool BlockedByModal(const QWidget* widget);
