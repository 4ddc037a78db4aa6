// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/dialogs/license_dialog.h"

#include "app/license_text.h"
#include "owl/sys_colors.h"

#include <QCoreApplication>

// Puts the translated licence text into an edit once the base setup has run; the caller's resId,
// not kResource, picks the dialog template.
LicenseDlg::LicenseDlg(TWindow* parent, int resId)
    : TButtonFaceDialog(parent, resId), termsEdit(new TEdit(this, kTermsEdit)) {}

void LicenseDlg::SetupWindow() {
    TDialog::SetupWindow();
    // The caret ends after the last character.
    termsEdit->Insert(QCoreApplication::translate("LicenseDlg", kLicenseText).toStdString());
}
