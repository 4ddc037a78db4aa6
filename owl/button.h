// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TButton, TCheckBox and TRadioButton. Check boxes and radio buttons transfer
// one 16-bit value: 1 = checked, 0 = not.

#include "owl/control.h"

#include <cstdint>

inline constexpr std::uint16_t BF_UNCHECKED = 0;
inline constexpr std::uint16_t BF_CHECKED = 1;

class TButton : public TControl {
public:
    using TControl::TControl;
};

class TCheckBox : public TControl {
public:
    TCheckBox(TWindow* parent, int id);

    std::uint16_t GetCheck() const;
    // Sets the state of this box only; for a radio button of an automatic
    // group, checking it unchecks the others of its group.
    void SetCheck(std::uint16_t state);
    void Check() { SetCheck(BF_CHECKED); }
    void Uncheck() { SetCheck(BF_UNCHECKED); }
    void Toggle() { SetCheck(GetCheck() == BF_CHECKED ? BF_UNCHECKED : BF_CHECKED); }

    std::size_t Transfer(void* buffer, TTransferDirection direction) override;
};

class TRadioButton : public TCheckBox {
public:
    using TCheckBox::TCheckBox;
};
