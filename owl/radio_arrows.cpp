// SPDX-License-Identifier: GPL-3.0-or-later
#include "owl/radio_arrows.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
#include <QKeyEvent>

namespace {

// Moves focus and check mark through a button group on the arrow keys. MoveByArrowsInGroup makes
// one filter for the group and installs it on the buttons present at that moment, so a button
// added later goes without these keys. The filter finds the watched button in the group's list,
// steps from there to the next usable one and consumes the key, which keeps Qt's own arrow
// handling from running as well.
class ArrowKeys : public QObject {
public:
    explicit ArrowKeys(QButtonGroup* group) : QObject(group), group_(group) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        // Arrows of the numeric pad carry KeypadModifier and still count; with Shift, Ctrl or Alt
        // the key goes on to the button.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
            return false;
        }
        int step = 0;
        switch (key->key()) {
        case Qt::Key_Down:
        case Qt::Key_Right:
            step = 1;
            break;
        case Qt::Key_Up:
        case Qt::Key_Left:
            step = -1;
            break;
        default:
            return false;
        }
        const QList<QAbstractButton*> buttons = group_->buttons();
        const auto from = buttons.indexOf(static_cast<QAbstractButton*>(watched));
        if (from < 0) {
            return false;
        }
        const auto n = buttons.size();
        for (qsizetype i = 1; i < n; ++i) {
            // Adding n keeps the index from going negative: with n = 4, from = 0, step = -1 and i
            // = 1 it is (-1 + 4) % 4 = 3.
            QAbstractButton* to = buttons[((from + step * i) % n + n) % n];
            if (to->isEnabled() && to->isVisibleTo(to->window())) {
                to->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                if (!to->isChecked()) {
                    to->click(); // checked, and the dialog told, as a click does
                }
                break;
            }
        }
        // Consumed even when no other button could take the focus.
        return true;
    }

private:
    QButtonGroup* group_;
};

} // namespace

void MoveByArrowsInGroup(QButtonGroup* group) {
    auto* keys = new ArrowKeys(group); // lives with the group
    for (QAbstractButton* button : group->buttons()) {
        button->installEventFilter(keys);
    }
}
