// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a sorted list box or combo box puts a new entry: after the entries
// that sort before it or equal to it, letter case ignored.

#include <QString>
#include <QStringList>

class QWidget;

int SortedInsertIndex(const QStringList& items, const QString& text);

// Whether the widget was made from a template with the sort style.
bool IsSortedList(const QWidget* widget);
