// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/dialogs/delay_dialog.h"

#include "app/delay_entry.h"
#include "owl/resource_text.h"
#include "owl/sys_colors.h"
#include "res/string_ids.h"
#include "state/programmer_state.h"

#include <string>

DelayDlg::DelayDlg(TWindow* parent, int resId)
    : TButtonFaceDialog(parent, resId), delayEdit(new TEdit(this, kDelayEdit, sizeof delayText)),
      countView(new TStatic(this, kCountView, 6)) {}

void DelayDlg::SetupWindow() {
    TDialog::SetupWindow(); // the edit takes 7 characters
    delayEdit->SetText(std::to_string(programmerState.busDelay));
    countView->SetText(std::to_string(programmerState.eepCount));
    SetTransferBuffer(delayText);
}

void DelayDlg::CloseWindow(int retValue) {
    TransferData(TTransferDirection::GetData);
    const DelayEntry entry = ReadDelayEntry(delayText);
    if (entry.outcome == DelayEntry::TooLarge) {
        MessageBox(WindowText(res::text::kDelayTooLarge, {std::to_string(kMaxBusDelay)}),
                   WindowText(res::text::kWarningCaption), MB_OK | MB_ICONEXCLAMATION);
        return; // the dialog stays open for a smaller value
    }
    if (entry.outcome == DelayEntry::Set) {
        programmerState.busDelay = entry.value;
    }
    TDialog::CloseWindow(retValue);
}
