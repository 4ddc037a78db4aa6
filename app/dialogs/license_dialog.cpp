#include "app/dialogs/license_dialog.h"

#include "app/license_text.h"
#include "owl/sys_colors.h"

LicenseDlg::LicenseDlg(TWindow* parent, int resId)
    : TButtonFaceDialog(parent, resId), termsEdit(new TEdit(this, kTermsEdit)) {}

void LicenseDlg::SetupWindow() {
    TDialog::SetupWindow();
    termsEdit->Insert(kLicenseText); // the caret ends after the last character
}
