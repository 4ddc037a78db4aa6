// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TListBox: a list box with one selection. Changes the program makes send no
// notification; the user's selection changes do (TNotification::SelChange).

#include "owl/control.h"

#include <string>

class TListBox : public TControl {
public:
    using TControl::TControl;

    // Appends text (in order in a sorted list); its index.
    int AddString(const std::string& text);
    // Inserts text before index, at the end for -1; its index, -1 if out of range.
    int InsertString(const std::string& text, int index);
    // Deletes the entry; the number left, or -1 when there was no such entry.
    int DeleteString(int index);
    void ClearList();
    int GetCount() const;
    // Index of the selected entry, -1 for none.
    int GetSelIndex() const;
    void SetSelIndex(int index);
    std::string GetString(int index) const;
};
