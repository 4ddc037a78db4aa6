// SPDX-License-Identifier: GPL-3.0-or-later
#include "owl/modal_block.h"

#include <QApplication>
#include <QWidget>

namespace {

// Whether window is top or a window opened from it (its parent chain runs
// through top).
bool OpenedFrom(const QWidget* window, const QWidget* top) {
    for (const QWidget* w = window; w != nullptr; w = w->parentWidget()) {
        if (w == top) {
            return true;
        }
    }
    return false;
}

} // namespace

bool BlockedByModal(const QWidget* widget) {
    const QWidget* modal = QApplication::activeModalWidget();
    if (widget == nullptr || modal == nullptr) {
        return false;
    }
    const QWidget* window = widget->window();
    if (OpenedFrom(window, modal)) {
        return false;
    }
    if (modal->windowModality() == Qt::ApplicationModal) {
        return true;
    }
    return OpenedFrom(modal, window); // window-modal: the windows it was opened from
}
