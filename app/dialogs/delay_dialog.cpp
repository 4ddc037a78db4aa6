#include "app/dialogs/delay_dialog.h"

#include "app/delay_entry.h"
#include "owl/sys_colors.h"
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
        MessageBox("Opóźnienie może wynosić najwyżej " + std::to_string(kMaxBusDelay) +
                       ".\nWiększa wartość zatrzymałaby program na wiele minut.",
                   "Uwaga !", MB_OK | MB_ICONEXCLAMATION);
        return; // the dialog stays open for a smaller value
    }
    if (entry.outcome == DelayEntry::Set) {
        programmerState.busDelay = entry.value;
    }
    TDialog::CloseWindow(retValue);
}
