// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How far a control built from a template may grow to show the whole of its
// text: this machine's fonts set some texts wider than the template's font
// did. A control grows around its alignment point, into free room only: never
// past the edge of a control beside it on the same lines, out of a frame that
// holds it, or beyond the dialog.

#include <QRect>
#include <vector>

// The outermost left and right pixel columns a control may reach.
struct TRoom {
    int left;
    int right;
};

// The room of control `index` among the dialog's control rectangles (pixels,
// template order) in a client area clientWidth pixels wide.
TRoom RoomBeside(const std::vector<QRect>& controls, std::size_t index, int clientWidth);

// rect widened towards `needed` pixels: a left-aligned control grows to the
// right, a right-aligned one to the left, a centred one both ways; where one
// side has no room the other side takes what it can. Never narrower than rect.
QRect Grown(const QRect& rect, int needed, Qt::Alignment alignment, TRoom room);
