// SPDX-License-Identifier: GPL-3.0-or-later
#include "owl/control.h"

#include <cstring>
#include <string>

TControl::TControl(TWindow* parent, int id) : TWindow(parent, id) {
    if (parent != nullptr) {
        owned_ = true;
        parent->AdoptChild(this);
    }
}

void TControl::Attach(QWidget* widget) {
    SetHandle(widget);
}

std::size_t TControl::Transfer(void*, TTransferDirection) {
    return 0;
}

namespace {

// The longest prefix of text with at most limit bytes that ends on a UTF-8
// character boundary.
std::size_t FittingLength(const std::string& text, std::size_t limit) {
    if (text.size() <= limit) {
        return text.size();
    }
    std::size_t n = limit;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) {
        --n;
    }
    return n;
}

} // namespace

std::size_t TransferText(TWindow& control, std::size_t size, void* buffer,
                         TTransferDirection direction) {
    if (size == 0 || buffer == nullptr) {
        return size;
    }
    char* chars = static_cast<char*>(buffer);
    if (direction == TTransferDirection::GetData) {
        const std::string text = control.GetWindowText();
        const std::size_t n = FittingLength(text, size - 1);
        std::memcpy(chars, text.data(), n);
        chars[n] = '\0';
    } else {
        control.SetWindowText(std::string(chars, strnlen(chars, size)));
    }
    return size;
}
