// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "O programie" (dialog 22000): the program's name, and its product name,
// version and legal notice as the version information of the program file
// gives them.

#include "owl/button_face_dialog.h"
#include "owl/dialog.h"
#include "version/version_info.h"

class tirveskAboutDlg : public TButtonFaceDialog {
public:
    static constexpr int kResource = 22000;
    static constexpr int kVersionLine = 22001;
    static constexpr int kLegalLine = 22002;
    static constexpr int kSpecialBuildLine = 22003;

    // module: whose version information is shown (the program itself).
    tirveskAboutDlg(TWindow* parent, int resId, ModuleHandle module = kThisProgram);

protected:
    void SetupWindow() override;

private:
    ModuleHandle module_;
};
