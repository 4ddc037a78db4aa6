// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/dialogs/goto_dialog.h"

#include "app/buffer_entries.h"
#include "owl/resource_text.h"
#include "owl/sys_colors.h"
#include "res/string_ids.h"

// Offers a start address as text and, on closing, reads the edit back against the number of bytes
// shown; address_ holds first the offer, then the result.
GoToDlg::GoToDlg(TWindow* parent, int shown, int start)
    : TButtonFaceDialog(parent, kResource), addressEdit(new TEdit(this, kAddressEdit)),
      shown_(shown), address_(start) {}

void GoToDlg::SetupWindow() {
    TDialog::SetupWindow();
    addressEdit->SetText(AddressEntryText(address_));
}

void GoToDlg::CloseWindow(int retValue) {
    const GoToEntry entry = ReadGoToEntry(addressEdit->GetText(), shown_);
    if (!entry.refusal.empty()) {
        MessageBox(entry.refusal, WindowText(res::text::kWarningCaption),
                   MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Until an entry is accepted, Address() goes on giving the start address.
    address_ = entry.address;
    TDialog::CloseWindow(retValue);
}
