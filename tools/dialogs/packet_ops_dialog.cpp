// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/dialogs/packet_ops_dialog.h"

#include "bus/chosen_bus.h"
#include "bus/port_access.h"
#include "owl/sys_colors.h"
#include "state/programmer_state.h"
#include "tools/dialogs/packet_list_dialog.h"
#include "tools/packet_ops.h"

pakietowe::pakietowe(TWindow* parent, int resId)
    : TButtonFaceDialog(parent, resId), addressEdit(new TEdit(this, kAddressEdit, 6)),
      valueEdit(new TEdit(this, kValueEdit, 6)), resultView(new TStatic(this, kResult, 3)) {}

void pakietowe::SetupWindow() {
    TDialog::SetupWindow();
    SetTransferBuffer(&transfer); // after the base: both edits start empty
}

TResponse pakietowe::FindResponse(int id, TNotification code) {
    static constexpr auto table = ResponseTable<pakietowe>({
        {kRead, &pakietowe::CmRead},
        {kWrite, &pakietowe::CmWrite},
        {kAddressDown, &pakietowe::CmAddressDown},
        {kAddressUp, &pakietowe::CmAddressUp},
        {kLists, &pakietowe::CmLists},
    });
    return table.FindOr<TDialog>(*this, id, code);
}

void pakietowe::CmRead() {
    TransferData(TTransferDirection::GetData);
    resultView->SetText(
        ReadPacketByte(*ChosenBus(), programmerState.activeAddress, transfer.addressText));
}

void pakietowe::CmWrite() {
    TransferData(TTransferDirection::GetData);
    if (const auto shown = WritePacketByte(*ChosenBus(), programmerState.activeAddress,
                                           transfer.addressText, transfer.valueText)) {
        resultView->SetText(*shown);
    }
}

void pakietowe::CmAddressDown() {
    Step(AddressStep::Down);
}

void pakietowe::CmAddressUp() {
    Step(AddressStep::Up);
}

void pakietowe::Step(AddressStep step) {
    TransferData(TTransferDirection::GetData);
    addressEdit->SetWindowText(SteppedAddressText(transfer.addressText, step, programmerState));
    CmRead(); // reads the byte at the new address, through its own transfer
}

void pakietowe::CmLists() {
    listy_IIC(addressEdit).Execute();
}
