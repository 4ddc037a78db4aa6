// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/dialogs/packet_list_dialog.h"

#include "bus/chosen_bus.h"
#include "bus/port_access.h"
#include "owl/resource_text.h"
#include "owl/sys_colors.h"
#include "programmer/dialogs/programmer_messages.h"
#include "res/string_ids.h"

listy_IIC::listy_IIC(TWindow* parent, int resId)
    : TButtonFaceDialog(parent, resId), byteView(new TStatic(this, kByteView, 14)),
      toSendView(new TStatic(this, kToSend, 3)), toReadView(new TStatic(this, kToRead, 4)),
      entryList(new TListBox(this, kEntryList)), bitBoxes{} {
    for (int k = 0; k < 8; ++k) {
        bitBoxes[static_cast<std::size_t>(k)] = new TCheckBox(this, kBit0 + k);
    }
}

TResponse listy_IIC::FindResponse(int id, TNotification code) {
    static constexpr auto table = ResponseTable<listy_IIC>({
        {kBit0, &listy_IIC::CmBit0},
        {kBit0 + 1, &listy_IIC::CmBit1},
        {kBit0 + 2, &listy_IIC::CmBit2},
        {kBit0 + 3, &listy_IIC::CmBit3},
        {kBit0 + 4, &listy_IIC::CmBit4},
        {kBit0 + 5, &listy_IIC::CmBit5},
        {kBit0 + 6, &listy_IIC::CmBit6},
        {kBit0 + 7, &listy_IIC::CmBit7},
        {kAddByte, &listy_IIC::CmAddByte},
        {kAddRestart, &listy_IIC::CmAddRestart},
        {kTakeEntry, &listy_IIC::CmTakeEntry},
        {kEntryList, &listy_IIC::CmTakeEntry, TNotification::SelChange},
        {kDeleteEntry, &listy_IIC::CmDeleteEntry},
        {kDeleteAll, &listy_IIC::CmDeleteAll},
        {kWriteMode, &listy_IIC::CmWriteMode},
        {kReadMode, &listy_IIC::CmReadMode},
        {kExecute, &listy_IIC::CmExecute},
        {kFewerReads, &listy_IIC::CmFewerReads},
        {kMoreReads, &listy_IIC::CmMoreReads},
    });
    return table.FindOr<TDialog>(*this, id, code);
}

void listy_IIC::ToggleBit(int k) {
    model.ToggleBit(k); // the automatic box has toggled itself
    ShowFields();
}

void listy_IIC::CmAddByte() {
    BitBoxes boxes{};
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        boxes[k] = bitBoxes[k]->GetCheck() == BF_CHECKED;
    }
    AddEntry(EntryFromBoxes(boxes));
}

void listy_IIC::CmAddRestart() {
    AddEntry(std::string(kRestartEntry));
}

void listy_IIC::AddEntry(std::string entry) {
    const int index = model.AddEntry(entry, entryList->GetSelIndex());
    entryList->InsertString(entry, index);
    ShowFields();
}

void listy_IIC::CmTakeEntry() {
    if (const auto boxes = model.TakeEntry(entryList->GetSelIndex())) {
        for (std::size_t k = 0; k < boxes->size(); ++k) {
            bitBoxes[k]->SetCheck((*boxes)[k] ? BF_CHECKED : BF_UNCHECKED);
        }
        ShowFields();
    }
}

void listy_IIC::CmDeleteEntry() {
    const int selected = entryList->GetSelIndex();
    if (model.DeleteEntry(selected)) {
        entryList->DeleteString(selected);
    }
    ShowFields();
}

void listy_IIC::CmDeleteAll() {
    model.DeleteAll();
    entryList->ClearList();
    ShowFields();
}

void listy_IIC::CmWriteMode() {
    model.SetMode(TransferMode::Write);
}

void listy_IIC::CmReadMode() {
    model.SetMode(TransferMode::Read);
}

void listy_IIC::CmExecute() {
    // The bus tools are reached only once a port is chosen, so ChosenBus() has one.
    // An adapter of whole messages is told nothing it cannot send as one.
    if (!model.RunsOn(*ChosenBus())) {
        MessageBox(kNoMessageFormText, "Uwaga !", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const ExecutionResult run = model.Execute(*ChosenBus());
    for (const std::string& line : run.appended) {
        entryList->AddString(line);
    }
    ShowFields();
    if (run.failure) {
        MessageBox(AdapterFaultText(run.failure->fault), WindowText(res::text::kWarningCaption),
                   MB_OK | MB_ICONEXCLAMATION);
    }
}

void listy_IIC::CmFewerReads() {
    model.FewerReads();
    ShowFields();
}

void listy_IIC::CmMoreReads() {
    model.MoreReads();
    ShowFields();
}

void listy_IIC::ShowFields() {
    byteView->SetText(model.byteViewText());
    toSendView->SetText(model.toSendViewText());
    toReadView->SetText(model.toReadViewText());
}
