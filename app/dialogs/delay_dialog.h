// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Informacje systemowe" (dialog 30209): shows and sets the bus delay (on a
// CH341A its clock in kHz) and shows how many bytes the buffer holds.

#include "owl/button_face_dialog.h"
#include "owl/dialog.h"
#include "owl/edit.h"
#include "owl/static.h"

class DelayDlg : public TButtonFaceDialog {
public:
    static constexpr int kResource = 30209;
    static constexpr int kDelayEdit = 30210;
    static constexpr int kCountView = 30245;

    DelayDlg(TWindow* parent, int resId);

    // OK: a non-zero delay up to the largest one allowed becomes busDelay.
    void CloseWindow(int retValue = IDOK) override;

protected:
    void SetupWindow() override;

private:
    char delayText[8] = {};
    TEdit* delayEdit;
    TStatic* countView;
};
