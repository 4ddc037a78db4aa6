// SPDX-License-Identifier: GPL-3.0-or-later
#include "owl/edit.h"

#include <QLineEdit>
#include <QPlainTextEdit>

// Serves single-line and multi-line edit widgets through one control, finding out at each call
// which kind the handle is. A text length above 0 turns transfer on in the constructor and sets
// the typing limit later, in Attach, when there is a widget to limit. Insert and IsReadOnly handle
// both kinds, while LimitText acts on line edits alone.
TEdit::TEdit(TWindow* parent, int id, unsigned textLen) : TControl(parent, id), textLen_(textLen) {
    if (textLen_ > 0) {
        EnableTransfer();
    }
}

void TEdit::Attach(QWidget* widget) {
    // LimitText reaches the widget through GetHandle(), so the base class has to attach it first.
    TControl::Attach(widget);
    if (textLen_ > 0) {
        LimitText(textLen_ - 1);
    }
}

std::size_t TEdit::Transfer(void* buffer, TTransferDirection direction) {
    return textLen_ > 0 ? TransferText(*this, textLen_, buffer, direction) : 0;
}

void TEdit::Insert(const std::string& text) {
    const QString q = QString::fromStdString(text);
    if (auto* line = qobject_cast<QLineEdit*>(GetHandle())) {
        line->insert(q);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(GetHandle())) {
        plain->insertPlainText(q);
    }
}

void TEdit::LimitText(unsigned characters) {
    if (auto* line = qobject_cast<QLineEdit*>(GetHandle())) {
        // 32767 is QLineEdit's own default maximum, so 0 puts the widget back to its usual limit.
        line->setMaxLength(characters > 0 ? static_cast<int>(characters) : 32767);
    }
}

bool TEdit::IsReadOnly() const {
    if (const auto* line = qobject_cast<const QLineEdit*>(GetHandle())) {
        return line->isReadOnly();
    }
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(GetHandle())) {
        return plain->isReadOnly();
    }
    return false;
}
