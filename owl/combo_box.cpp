// SPDX-License-Identifier: GPL-3.0-or-later
#include "owl/combo_box.h"

#include "owl/list_order.h"

#include <QComboBox>
#include <QLineEdit>

namespace {
QComboBox* Combo(QWidget* w) {
    return qobject_cast<QComboBox*>(w);
}
} // namespace

void TComboBox::Attach(QWidget* widget) {
    TControl::Attach(widget);
    if (QComboBox* combo = Combo(widget);
        combo != nullptr && combo->lineEdit() != nullptr && textLimit_ > 0) {
        combo->lineEdit()->setMaxLength(static_cast<int>(textLimit_) - 1);
    }
}

int TComboBox::AddString(const std::string& text) {
    QComboBox* combo = Combo(GetHandle());
    if (combo == nullptr) {
        return -1;
    }
    const QString q = QString::fromStdString(text);
    int index = combo->count();
    if (IsSortedList(combo)) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i) {
            items << combo->itemText(i);
        }
        index = SortedInsertIndex(items, q);
    }
    const int selected = combo->currentIndex();
    combo->insertItem(index, q);
    // Qt selects the first entry of an empty box; the selection stays as it was.
    combo->setCurrentIndex(selected < 0 ? -1 : (selected >= index ? selected + 1 : selected));
    return index;
}

int TComboBox::GetCount() const {
    const QComboBox* combo = Combo(GetHandle());
    return combo != nullptr ? combo->count() : 0;
}

void TComboBox::ClearList() {
    if (QComboBox* combo = Combo(GetHandle())) {
        combo->clear();
    }
}

int TComboBox::GetSelIndex() const {
    const QComboBox* combo = Combo(GetHandle());
    return combo != nullptr ? combo->currentIndex() : -1;
}

void TComboBox::SetSelIndex(int index) {
    if (QComboBox* combo = Combo(GetHandle())) {
        combo->setCurrentIndex(index);
    }
}

std::string TComboBox::GetString(int index) const {
    const QComboBox* combo = Combo(GetHandle());
    return combo != nullptr && index >= 0 && index < combo->count()
               ? combo->itemText(index).toStdString()
               : std::string();
}

void TComboBox::ShowList(bool show) {
    if (QComboBox* combo = Combo(GetHandle())) {
        if (show) {
            combo->showPopup();
        } else {
            combo->hidePopup();
        }
    }
}
