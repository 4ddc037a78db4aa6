// SPDX-License-Identifier: GPL-3.0-or-later
#include "owl/button.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <cstring>

TCheckBox::TCheckBox(TWindow* parent, int id) : TControl(parent, id) {
    EnableTransfer();
}

std::uint16_t TCheckBox::GetCheck() const {
    const auto* button = qobject_cast<const QAbstractButton*>(GetHandle());
    return button != nullptr && button->isChecked() ? BF_CHECKED : BF_UNCHECKED;
}

void TCheckBox::SetCheck(std::uint16_t state) {
    auto* button = qobject_cast<QAbstractButton*>(GetHandle());
    if (button == nullptr) {
        return;
    }
    const bool checked = state == BF_CHECKED;
    QButtonGroup* group = button->group();
    if (!checked && group != nullptr && group->exclusive()) {
        // An exclusive group refuses to have its checked button cleared.
        group->setExclusive(false);
        button->setChecked(false);
        group->setExclusive(true);
        return;
    }
    button->setChecked(checked);
}

std::size_t TCheckBox::Transfer(void* buffer, TTransferDirection direction) {
    std::uint16_t value = 0;
    if (direction == TTransferDirection::GetData) {
        value = GetCheck();
        std::memcpy(buffer, &value, sizeof value);
    } else {
        std::memcpy(&value, buffer, sizeof value);
        SetCheck(value == BF_CHECKED ? BF_CHECKED : BF_UNCHECKED);
    }
    return sizeof value;
}
