#include "app/dialogs/license_dialog.h"

#include "app/license_text.h"
#include "owl/sys_colors.h"

#include <QCoreApplication>

LicenseDlg::LicenseDlg(TWindow* parent, int resId)
    : TDialog(parent, resId), termsEdit(new TEdit(this, kTermsEdit)),
      brush(std::make_unique<TBrush>(GetSysColor(COLOR_BTNFACE))) {}

void LicenseDlg::SetupWindow() {
    TDialog::SetupWindow();
    // The caret ends after the last character.
    termsEdit->Insert(QCoreApplication::translate("LicenseDlg", kLicenseText).toStdString());
}

TBrush* LicenseDlg::EvCtlColor(TDC& dc, QWidget*, TCtlColor) {
    return AnswerButtonFace(dc, *brush);
}
