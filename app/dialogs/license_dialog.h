// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Informacja o licencji programu" (dialog 30239): the terms of use in a
// read-only field. Closing it, however, records nothing.

#include "owl/button_face_dialog.h"
#include "owl/dialog.h"
#include "owl/edit.h"

class LicenseDlg : public TButtonFaceDialog {
public:
    static constexpr int kResource = 30239;
    static constexpr int kTermsEdit = 30240;

    LicenseDlg(TWindow* parent, int resId);

protected:
    void SetupWindow() override;

private:
    TEdit* termsEdit;
};
