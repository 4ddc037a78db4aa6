// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window-manager buttons and functions of a dialog, as its template's
// styles give them: a caption with a system menu can be closed; minimise and
// maximise only with their boxes; a sizing border can be resized; a dialog
// can always be moved.

#include <QtGui/qwindowdefs.h>
#include <cstdint>

// The hints in the form window managers read them from _MOTIF_WM_HINTS.
struct TWindowButtons {
    enum : unsigned long { kFunctionsGiven = 1, kDecorationsGiven = 2 };
    enum : unsigned long { kResize = 2, kMove = 4, kMinimize = 8, kMaximize = 16, kClose = 32 };
    enum : unsigned long {
        kBorder = 2,
        kResizeBorder = 4,
        kTitle = 8,
        kMenu = 16,
        kMinimizeButton = 32,
        kMaximizeButton = 64
    };
    unsigned long flags = kFunctionsGiven | kDecorationsGiven;
    unsigned long functions = kMove;
    unsigned long decorations = kBorder;
};

TWindowButtons WindowButtonsOf(std::uint32_t style);

// Qt's window flags for a dialog of that style.
Qt::WindowFlags DialogWindowFlags(std::uint32_t style);

// Puts the hints on the native window of a top-level widget (on X11; Qt's own
// hints grant every function to a window without a close button).
class QWidget;
void ApplyWindowButtons(QWidget* window, std::uint32_t style);
