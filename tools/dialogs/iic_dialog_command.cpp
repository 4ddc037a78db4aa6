// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's IIC bus command (F5): the IIC operations dialog, built,
// run modally and destroyed; its result does not matter.

#include "tools/dialogs/iic_dialog_command.h"

#include "tools/dialogs/iic_dialog.h"

void RunIICOperationsDialog(TWindow* parent) {
    tirveskIICDlg(parent, tirveskIICDlg::kResource).Execute();
}
