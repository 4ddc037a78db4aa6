// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TEdit: an edit control. With a text length n it takes n - 1 characters and
// transfers n bytes; without one (0) it has no limit and no transfer.

#include "owl/control.h"

#include <string>

class TEdit : public TControl {
public:
    TEdit(TWindow* parent, int id, unsigned textLen = 0);

    void Attach(QWidget* widget) override;
    std::size_t Transfer(void* buffer, TTransferDirection direction) override;

    std::string GetText() const { return GetWindowText(); }
    void SetText(const std::string& text) { SetWindowText(text); }
    // Replaces the selection (or inserts at the caret) with text; the caret
    // ends after it.
    void Insert(const std::string& text);
    // Characters the user may type; 0 = no limit.
    void LimitText(unsigned characters);
    bool IsReadOnly() const;
    unsigned GetTextLen() const { return textLen_; }

private:
    unsigned textLen_;
};
