#pragma once
// "Informacja o licencji programu" (dialog 30239): the terms of use in a
// read-only field. Closing it, however, records nothing.

#include "owl/brush.h"
#include "owl/dialog.h"
#include "owl/edit.h"

#include <memory>

class LicenseDlg : public TDialog {
public:
    static constexpr int kResource = 30239;
    static constexpr int kTermsEdit = 30240;

    LicenseDlg(TWindow* parent, int resId);

protected:
    void SetupWindow() override;
    TBrush* EvCtlColor(TDC& dc, QWidget* control, TCtlColor kind) override;

private:
    TEdit* termsEdit;
    std::unique_ptr<TBrush> brush;
};
