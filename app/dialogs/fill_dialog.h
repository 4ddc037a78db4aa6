// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Wypełnij bufor" (dialog 30295): a range of addresses and the byte to fill
// it with; OK with anything that is no range or no byte is refused and the
// dialog stays.

#include "app/buffer_entries.h"
#include "owl/button_face_dialog.h"
#include "owl/dialog.h"
#include "owl/edit.h"

class FillDlg : public TButtonFaceDialog {
public:
    static constexpr int kResource = 30295;
    static constexpr int kFirstEdit = 30296;
    static constexpr int kLastEdit = 30297;
    static constexpr int kValueEdit = 30298;

    FillDlg(TWindow* parent, FillDefaults defaults);

    void CloseWindow(int retValue = IDOK) override;
    // The template's caption replaced (the erase asks its range and byte
    // with this dialog); before Execute.
    void SetCaption(std::string caption) { caption_ = std::move(caption); }
    // After OK: the range and the byte read.
    const FillEntry& Entry() const { return entry_; }

protected:
    void SetupWindow() override;

private:
    TEdit* firstEdit;
    TEdit* lastEdit;
    TEdit* valueEdit;
    FillDefaults defaults_;
    FillEntry entry_;
    std::string caption_;
};
