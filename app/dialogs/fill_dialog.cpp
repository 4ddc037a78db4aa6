// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/dialogs/fill_dialog.h"

#include "owl/resource_text.h"
#include "owl/sys_colors.h"
#include "res/string_ids.h"

// Fills the three edits with the defaults at setup and, on closing, turns their text into one
// entry that is kept only if it carries no refusal.
FillDlg::FillDlg(TWindow* parent, FillDefaults defaults)
    : TButtonFaceDialog(parent, kResource), firstEdit(new TEdit(this, kFirstEdit)),
      lastEdit(new TEdit(this, kLastEdit)), valueEdit(new TEdit(this, kValueEdit)),
      defaults_(std::move(defaults)) {}

void FillDlg::SetupWindow() {
    TDialog::SetupWindow();
    firstEdit->SetText(defaults_.first);
    lastEdit->SetText(defaults_.last);
    valueEdit->SetText(defaults_.value);
    if (!caption_.empty()) {
        SetWindowText(caption_);
    }
}

void FillDlg::CloseWindow(int retValue) {
    FillEntry entry =
        ReadFillEntry(firstEdit->GetText(), lastEdit->GetText(), valueEdit->GetText());
    // Returning before the base call keeps the dialog open and leaves entry_ alone, so a refused
    // attempt does not show up in Entry().
    if (!entry.refusal.empty()) {
        MessageBox(entry.refusal, WindowText(res::text::kWarningCaption),
                   MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    entry_ = std::move(entry);
    TDialog::CloseWindow(retValue);
}
