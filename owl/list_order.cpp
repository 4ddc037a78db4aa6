// SPDX-License-Identifier: GPL-3.0-or-later
#include "owl/list_order.h"

#include "owl/dialog_builder.h"

#include <QVariant>
#include <QWidget>

// Scans from the front to the first entry greater than the text, so the items must already be in
// this order; equal entries stay ahead of the new one.
int SortedInsertIndex(const QStringList& items, const QString& text) {
    int index = 0;
    while (index < items.size() && items[index].compare(text, Qt::CaseInsensitive) <= 0) {
        ++index;
    }
    return index;
}

bool IsSortedList(const QWidget* widget) {
    // A property that was never set reads as an invalid QVariant, which converts to false.
    return widget != nullptr && widget->property(kSortedProperty).toBool();
}
