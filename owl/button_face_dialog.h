// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialogs of this program paint themselves and their controls in the
// button face colour: a dialog derived from TButtonFaceDialog owns that
// brush, answers every control-colour request with it (text background
// COLOR_BTNFACE) and makes it anew when the system colours change.

#include "owl/brush.h"
#include "owl/dialog.h"

#include <memory>

class TButtonFaceDialog : public TDialog {
public:
    TButtonFaceDialog(TWindow* parent, int resId);

protected:
    TBrush* EvCtlColor(TDC& dc, QWidget* control, TCtlColor kind) override;
    void EvSysColorChange() override;

private:
    std::unique_ptr<TBrush> brush_;
};
