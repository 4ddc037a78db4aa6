// SPDX-License-Identifier: GPL-3.0-or-later
#include "owl/button_face_dialog.h"

#include "owl/sys_colors.h"

TButtonFaceDialog::TButtonFaceDialog(TWindow* parent, int resId)
    : TDialog(parent, resId), brush_(std::make_unique<TBrush>(GetSysColor(COLOR_BTNFACE))) {}

TBrush* TButtonFaceDialog::EvCtlColor(TDC& dc, QWidget*, TCtlColor) {
    return AnswerButtonFace(dc, *brush_);
}

void TButtonFaceDialog::EvSysColorChange() {
    brush_ = std::make_unique<TBrush>(GetSysColor(COLOR_BTNFACE));
    TDialog::EvSysColorChange();
}
