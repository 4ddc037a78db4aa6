// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TStatic: a static text control. It takes no part in the dialog's data
// transfer unless EnableTransfer is called; then it moves textLen bytes.

#include "owl/control.h"

#include <string>

class TStatic : public TControl {
public:
    TStatic(TWindow* parent, int id, unsigned textLen = 0)
        : TControl(parent, id), textLen_(textLen) {}

    std::size_t Transfer(void* buffer, TTransferDirection direction) override {
        return TransferText(*this, textLen_, buffer, direction);
    }
    std::string GetText() const { return GetWindowText(); }
    void SetText(const std::string& text) { SetWindowText(text); }
    unsigned GetTextLen() const { return textLen_; }

private:
    unsigned textLen_;
};
