// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Przejdź do adresu" (dialog 30290): asks for an address of the buffer; OK
// with an address the view does not show is refused and the dialog stays.

#include "owl/button_face_dialog.h"
#include "owl/dialog.h"
#include "owl/edit.h"

class GoToDlg : public TButtonFaceDialog {
public:
    static constexpr int kResource = 30290;
    static constexpr int kAddressEdit = 30291;

    // shown: the bytes the view shows; start: the address the edit offers.
    GoToDlg(TWindow* parent, int shown, int start);

    void CloseWindow(int retValue = IDOK) override;
    // After OK: the address read.
    int Address() const { return address_; }

protected:
    void SetupWindow() override;

private:
    TEdit* addressEdit;
    int shown_;
    int address_;
};
