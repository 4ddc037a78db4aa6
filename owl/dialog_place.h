// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a dialog opens: its template position is measured from the client
// area of its owner (below a main window's menu bar), and it never opens
// beyond the screen's available area — moved inside, keeping its size.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The top-left corner of the owner's client area on the screen; (0, 0) without
// an owner.
QPoint ClientOrigin(const QWidget* owner);

// The top-left corner at which a window frame of frameSize, wanted at wanted,
// lies inside available: moved in along each axis as little as it takes, the
// top and left edges winning when the frame is larger than the area.
QPoint KeptInside(QPoint wanted, QSize frameSize, const QRect& available);

// Moves dialog (a top-level widget not shown yet) to its template position
// `position` (pixels) from the owner's client area, kept on the owner's
// screen; the dialog's frame is taken to be as thick as the owner's.
void PlaceDialog(QWidget* dialog, const QWidget* owner, QPoint position);
