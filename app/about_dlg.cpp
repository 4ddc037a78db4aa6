/*
 * Fills three static lines of a dialog from a module's version information while the window is set
 * up, and answers control-colour requests with a button-face brush made in the constructor. A line
 * whose query fails keeps its template text.
 */
#include "app/about_dlg.h"

#include "owl/project_rc_version.h"
#include "owl/static.h"
#include "owl/sys_colors.h"

#include <string>

tirveskAboutDlg::tirveskAboutDlg(TWindow* parent, int resId, ModuleHandle module)
    : TDialog(parent, resId), module_(module),
      brush(std::make_unique<TBrush>(GetSysColor(COLOR_BTNFACE))) {}

void tirveskAboutDlg::SetupWindow() {
    // The three wrappers must exist before TDialog::SetupWindow runs, so that the base setup can
    // tie them to the template's controls. Only after that does GetText below return the
    // template's text.
    auto* versionLine = new TStatic(this, kVersionLine, 255);
    auto* legalLine = new TStatic(this, kLegalLine, 255);
    auto* specialBuildLine = new TStatic(this, kSpecialBuildLine, 255);
    TDialog::SetupWindow();

    ProjectRCVersion version(module_);
    const char* productName = nullptr;
    const char* productVersion = nullptr;
    if (version.QueryProductName(productName) && version.QueryProductVersion(productVersion)) {
        // "Version" from the template, between the name and the number; built
        // afresh at every opening.
        const std::string label =
            QString::fromStdString(versionLine->GetText()).left(127).toStdString();
        versionLine->SetText(std::string(productName) + " " + label + " " + productVersion);
    }
    const char* legalNotice = nullptr;
    if (version.QueryLegalNotice(legalNotice)) {
        legalLine->SetText(legalNotice);
    }
    const char* specialBuild = nullptr;
    if (version.QuerySpecialBuild(specialBuild)) {
        specialBuildLine->SetText(specialBuild);
    }
}

TBrush* tirveskAboutDlg::EvCtlColor(TDC& dc, QWidget*, TCtlColor) {
    return AnswerButtonFace(dc, *brush);
}
