// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the keyboard goes when a modal window closes. A window manager gives
// the focus back to the window the modal one was opened from; without one,
// the X server lets it fall to the screen's root, and the main window's
// accelerators (F1 .. F6, Ctrl+G) go dead until it is clicked.

class QWidget;

// Gives the window of owner (if it is shown) the focus back.
void ReturnFocusTo(QWidget* owner);
