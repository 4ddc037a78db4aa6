// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/dialogs/about_dialog.h"

#include "app/about_texts.h"
#include "owl/static.h"
#include "owl/sys_colors.h"

tirveskAboutDlg::tirveskAboutDlg(TWindow* parent, int resId, ModuleHandle module)
    : TButtonFaceDialog(parent, resId), module_(module) {}

void tirveskAboutDlg::SetupWindow() {
    // Created before the base setup, which ties them to the controls with these ids.
    auto* versionLine = new TStatic(this, kVersionLine, 255);
    auto* legalLine = new TStatic(this, kLegalLine, 255);
    auto* specialBuildLine = new TStatic(this, kSpecialBuildLine, 255);
    TDialog::SetupWindow();

    // Built afresh at every opening, "Version" from the template.
    ProjectRCVersion version(module_);
    // The label has to be read after the base setup and before SetText replaces it. Read later, it
    // would be the finished version line, and the product name and number would appear twice.
    const AboutTexts texts = ReadAboutTexts(version, versionLine->GetText());
    if (texts.version) {
        versionLine->SetText(*texts.version);
    }
    if (texts.legalNotice) {
        legalLine->SetText(*texts.legalNotice);
    }
    if (texts.specialBuild) {
        specialBuildLine->SetText(*texts.specialBuild);
    }
}
