// SPDX-License-Identifier: GPL-3.0-or-later
#include "owl/dialog_place.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>
#include <algorithm>

// Turns a position relative to an owner window into a screen position: ClientOrigin finds the
// owner's client corner, the offset is added, and KeptInside pulls the sum into the screen's
// available area. PlaceDialog runs these steps in that order and moves the dialog once, at the
// end.
QPoint ClientOrigin(const QWidget* owner) {
    if (owner == nullptr) {
        return {0, 0};
    }
    int top = 0;
    if (const auto* frame = qobject_cast<const QMainWindow*>(owner)) {
        if (const QWidget* menu = frame->menuWidget(); menu != nullptr && menu->isVisible()) {
            // QRect::bottom() is top + height - 1, so one more is needed to reach the first row
            // below the menu bar.
            top = menu->geometry().bottom() + 1;
        }
    }
    return owner->mapToGlobal(QPoint(0, top));
}

QPoint KeptInside(QPoint wanted, QSize frameSize, const QRect& available) {
    const auto axis = [](int at, int length, int first, int areaLength) {
        // The max comes last so that the near edge wins. In an area from 0 of length 1000, a frame
        // of 200 wanted at 900 goes to 800; one of 1200 gets -200 from the min and then 0.
        return std::max(first, std::min(at, first + areaLength - length));
    };
    return {axis(wanted.x(), frameSize.width(), available.left(), available.width()),
            axis(wanted.y(), frameSize.height(), available.top(), available.height())};
}

void PlaceDialog(QWidget* dialog, const QWidget* owner, QPoint position) {
    QSize frameSize = dialog->size();
    if (owner != nullptr && owner->isVisible()) {
        // The window manager frames the dialog as it framed its owner.
        frameSize += owner->frameGeometry().size() - owner->geometry().size();
    }
    const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    QPoint at = ClientOrigin(owner) + position;
    if (screen != nullptr) {
        at = KeptInside(at, frameSize, screen->availableGeometry());
    }
    dialog->move(at);
}
