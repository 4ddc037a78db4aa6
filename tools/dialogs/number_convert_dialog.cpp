// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/dialogs/number_convert_dialog.h"

#include "owl/resource_text.h"
#include "owl/sys_colors.h"
#include "res/string_ids.h"
#include "state/programmer_state.h"

// Converts a typed number to the active address when the dialog closes. SetupWindow ties
// numberText to the edit, the buttons only set format, and CloseWindow fetches, converts and
// stores.
przelicz::przelicz(TWindow* parent, int resId)
    : TButtonFaceDialog(parent, resId), numberEdit(new TEdit(this, kNumberEdit, 9)) {}

void przelicz::SetupWindow() {
    TDialog::SetupWindow();
    SetTransferBuffer(numberText); // after the base: the edit starts empty
}

// Ids outside the table go on to TDialog.
TResponse przelicz::FindResponse(int id, TNotification code) {
    static constexpr auto table = ResponseTable<przelicz>({
        {kBin, &przelicz::CmBin},
        {kDec, &przelicz::CmDec},
        {kHex, &przelicz::CmHex},
    });
    return table.FindOr<TDialog>(*this, id, code);
}

void przelicz::CloseWindow(int retValue) {
    // Brings the edit's text into numberText, which ConvertNumber reads next.
    TransferData(TTransferDirection::GetData);
    const Conversion conversion = ConvertNumber(format, numberText);
    if (conversion.kind == Conversion::Refused) {
        const std::string why =
            conversion.refusal == Conversion::Negative
                ? WindowText(res::text::kNegativeAddress, {std::to_string(conversion.value)})
                : WindowText(res::text::kBinaryTooLong);
        MessageBox(why, WindowText(res::text::kWarningCaption), MB_OK | MB_ICONEXCLAMATION);
        // Leaving before the base call keeps the dialog open.
        return;
    }
    // A result neither refused nor converted stores nothing, yet the dialog still closes.
    if (conversion.kind == Conversion::Converted) {
        StoreActiveAddress(programmerState.activeAddress, conversion.text);
    }
    TDialog::CloseWindow(retValue);
}
