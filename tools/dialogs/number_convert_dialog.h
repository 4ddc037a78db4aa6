// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Zamiana liczb" (dialog 30080): a device address typed as BIN, DEC or HEX
// becomes the active address when the dialog closes through OK. A view only:
// the conversions are in number_convert.

#include "owl/button_face_dialog.h"
#include "owl/dialog.h"
#include "owl/edit.h"
#include "tools/number_convert.h"

class przelicz : public TButtonFaceDialog {
public:
    static constexpr int kResource = 30080;
    static constexpr int kBin = 30081;
    static constexpr int kDec = 30082;
    static constexpr int kHex = 30083;
    static constexpr int kNumberEdit = 30084;

    explicit przelicz(TWindow* parent, int resId = kResource);

    // OK: converts the entry into activeAddress and closes; an entry that is
    // no address in the chosen format is refused with a message and the
    // dialog stays open with it.
    void CloseWindow(int retValue = IDOK) override;

protected:
    void SetupWindow() override;
    TResponse FindResponse(int id, TNotification code) override;

private:
    void CmBin() { format = NumberFormat::Bin; }
    void CmDec() { format = NumberFormat::Dec; }
    void CmHex() { format = NumberFormat::Hex; }

    TEdit* numberEdit;
    NumberFormat format = NumberFormat::None;
    char numberText[9] = {}; // the transfer buffer: at most eight characters
};
