// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/dialogs/delay_dialog.h"

#include "app/delay_entry.h"
#include "bus/chosen_bus.h"
#include "bus/message_bus.h"
#include "owl/resource_text.h"
#include "owl/sys_colors.h"
#include "programmer/dialogs/programmer_messages.h"
#include "res/string_ids.h"
#include "state/programmer_state.h"
#include "tools/number_text.h"

#include <string>

DelayDlg::DelayDlg(TWindow* parent, int resId)
    : TButtonFaceDialog(parent, resId), delayEdit(new TEdit(this, kDelayEdit, sizeof delayText)),
      countView(new TStatic(this, kCountView, 6)) {}

namespace {
// The adapter whose clock the dialog sets instead of the bus delay, if any.
MessageBus* ClockedAdapter() {
    MessageBus* bus = ChosenBus();
    return bus != nullptr && bus->abilities().clockSetting ? bus : nullptr;
}
} // namespace

void DelayDlg::SetupWindow() {
    TDialog::SetupWindow(); // the edit takes 7 characters
    if (MessageBus* clocked = ClockedAdapter()) {
        // The field holds the clock; OK sets the nearest speed not above it.
        SetWindowText(WindowText(res::text::kClockCaption));
        delayEdit->SetText(std::to_string(clocked->clockKHz()));
    } else {
        delayEdit->SetText(std::to_string(programmerState.busDelay));
    }
    countView->SetText(std::to_string(programmerState.eepCount));
    SetTransferBuffer(delayText);
}

void DelayDlg::CloseWindow(int retValue) {
    TransferData(TTransferDirection::GetData);
    if (MessageBus* clocked = ClockedAdapter()) {
        const std::int32_t kHz = ReadSignedDecimal(delayText);
        if (kHz > 0 && !clocked->setClock(kHz)) {
            MessageBox(AdapterFaultText(MessageFault::AdapterGone),
                       WindowText(res::text::kWarningCaption), MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        TDialog::CloseWindow(retValue);
        return;
    }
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
