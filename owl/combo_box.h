// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TComboBox: a combo box; a sorted one keeps its list in alphabetical order.
// Adding entries never selects one: the selection stays the user's.

#include "owl/control.h"

#include <string>

class TComboBox : public TControl {
public:
    TComboBox(TWindow* parent, int id, unsigned textLimit = 0)
        : TControl(parent, id), textLimit_(textLimit) {}

    void Attach(QWidget* widget) override;

    // Adds text (in order in a sorted box, at the end otherwise); its index.
    int AddString(const std::string& text);
    int GetCount() const;
    void ClearList();
    // Index of the selected entry, -1 for none.
    int GetSelIndex() const;
    void SetSelIndex(int index);
    std::string GetString(int index) const;
    // Drops the list down (true) or closes it.
    void ShowList(bool show = true);

private:
    unsigned textLimit_;
};
