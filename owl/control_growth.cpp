// SPDX-License-Identifier: GPL-3.0-or-later
#include "owl/control_growth.h"

#include <algorithm>

namespace {

bool SameLines(const QRect& a, const QRect& b) {
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

} // namespace

TRoom RoomBeside(const std::vector<QRect>& controls, std::size_t index, int clientWidth) {
    const QRect& c = controls[index];
    TRoom room{0, clientWidth - 1};
    for (std::size_t j = 0; j < controls.size(); ++j) {
        const QRect& o = controls[j];
        if (j == index || !SameLines(c, o)) {
            continue;
        }
        if (o.left() <= c.left() && o.right() >= c.right()) {
            // A frame (or anything) around it: stay inside its edges.
            room.left = std::max(room.left, std::min(o.left() + 1, c.left()));
            room.right = std::min(room.right, std::max(o.right() - 1, c.right()));
        } else if (o.left() > c.left()) {
            room.right = std::min(room.right, std::max(o.left() - 1, c.right()));
        } else if (o.right() < c.right()) {
            room.left = std::max(room.left, std::min(o.right() + 1, c.left()));
        }
    }
    return room;
}

QRect Grown(const QRect& rect, int needed, Qt::Alignment alignment, TRoom room) {
    const int grow = needed - rect.width();
    if (grow <= 0) {
        return rect;
    }
    const int freeLeft = std::max(0, rect.left() - room.left);
    const int freeRight = std::max(0, room.right - rect.right());
    int wantLeft = (alignment & Qt::AlignRight)     ? grow
                   : (alignment & Qt::AlignHCenter) ? grow / 2
                                                    : 0;
    int wantRight = grow - wantLeft;
    if (wantRight > freeRight) {
        wantLeft += wantRight - freeRight;
        wantRight = freeRight;
    }
    if (wantLeft > freeLeft) {
        wantRight = std::min(freeRight, wantRight + wantLeft - freeLeft);
        wantLeft = freeLeft;
    }
    return rect.adjusted(-wantLeft, 0, wantRight, 0);
}
