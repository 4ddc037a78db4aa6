#include "app/dialogs/license_dialog.h"

#include "app/license_text.h"
#include "owl/sys_colors.h"

LicenseDlg::LicenseDlg(TWindow* parent, int resId)
    : TDialog(parent, resId), termsEdit(new TEdit(this, kTermsEdit)),
      brush(std::make_unique<TBrush>(GetSysColor(COLOR_BTNFACE))) {}

void LicenseDlg::SetupWindow() {
    TDialog::SetupWindow();
    termsEdit->Insert(kLicenseText); // the caret ends after the last character
}

TBrush* LicenseDlg::EvCtlColor(TDC& dc, QWidget*, TCtlColor) {
    return AnswerButtonFace(dc, *brush);
}
