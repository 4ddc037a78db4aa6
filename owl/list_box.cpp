// SPDX-License-Identifier: GPL-3.0-or-later
#include "owl/list_box.h"

#include "owl/list_order.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace {
// Works on the QListWidget behind the control, looked up again through List at each call; without
// one, changes are not made and queries answer 0, -1 or an empty text. The methods that change
// entries or the selection block the widget's signals meanwhile, which keeps the program's own
// changes from being reported as the user's. AddString only picks the place and leaves the
// insertion to InsertString.
QListWidget* List(QWidget* w) {
    return qobject_cast<QListWidget*>(w);
}
} // namespace

int TListBox::AddString(const std::string& text) {
    QListWidget* list = List(GetHandle());
    if (list == nullptr) {
        return -1;
    }
    int index = list->count();
    const QString q = QString::fromStdString(text);
    // The order is kept here alone: InsertString puts an entry where it is told, even in a sorted
    // list, and SortedInsertIndex relies on the entries being in order.
    if (IsSortedList(list)) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i) {
            items << list->item(i)->text();
        }
        index = SortedInsertIndex(items, q);
    }
    return InsertString(text, index);
}

int TListBox::InsertString(const std::string& text, int index) {
    QListWidget* list = List(GetHandle());
    if (list == nullptr || index < -1 || index > list->count()) {
        return -1;
    }
    const QSignalBlocker quiet(list);
    const int at = index == -1 ? list->count() : index;
    list->insertItem(at, QString::fromStdString(text));
    return at;
}

int TListBox::DeleteString(int index) {
    QListWidget* list = List(GetHandle());
    if (list == nullptr || index < 0 || index >= list->count()) {
        return -1;
    }
    // Read before the removal, while the row numbers still match index.
    const int selected = GetSelIndex();
    const QSignalBlocker quiet(list);
    // takeItem gives up ownership of the item, so it has to be deleted here.
    delete list->takeItem(index);
    // The entries keep their selection: none if the selected one went.
    list->clearSelection();
    if (selected >= 0 && selected != index) {
        // Entries behind the deleted one move up: with row 4 selected, deleting row 2 selects row
        // 3, and deleting row 6 selects row 4 again.
        list->setCurrentRow(selected > index ? selected - 1 : selected);
    }
    return list->count();
}

void TListBox::ClearList() {
    if (QListWidget* list = List(GetHandle())) {
        const QSignalBlocker quiet(list);
        list->clear();
    }
}

int TListBox::GetCount() const {
    const QListWidget* list = List(GetHandle());
    return list != nullptr ? list->count() : 0;
}

int TListBox::GetSelIndex() const {
    const QListWidget* list = List(GetHandle());
    if (list == nullptr) {
        return -1;
    }
    // Asks for the selection and not the current row, because clearSelection leaves the current
    // row set and it would then name an entry that is not selected.
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.front());
}

void TListBox::SetSelIndex(int index) {
    if (QListWidget* list = List(GetHandle())) {
        const QSignalBlocker quiet(list);
        if (index < 0 || index >= list->count()) {
            list->clearSelection();
        } else {
            list->setCurrentRow(index);
        }
    }
}

std::string TListBox::GetString(int index) const {
    const QListWidget* list = List(GetHandle());
    return list != nullptr && index >= 0 && index < list->count()
               ? list->item(index)->text().toStdString()
               : std::string();
}
