#pragma once
// "Podaj adres portu drukarki" (dialog 30007): the user picks the parallel
// port the adapter hangs on. OK opens the port; if it cannot be had the user
// is told which port and why, and the dialog stays open for another choice.
// Once it is open, the data register gets 0, the user is asked to plug the
// adapter in, and the one I2C line is made on it.

#include "app/port_opener.h"
#include "owl/brush.h"
#include "owl/button.h"
#include "owl/dialog.h"

#include <memory>

class tirveskBaseDlg : public TDialog {
public:
    static constexpr int kResource = 30007;
    static constexpr int kDefaultPort = 30008; // "$378H - Domyślny"
    static constexpr int kPort3BC = 30009;
    static constexpr int kPort278 = 30300;

    tirveskBaseDlg(TWindow* parent, int resId, PortOpener openPort);

    void CloseWindow(int retValue = IDOK) override;

protected:
    void SetupWindow() override;
    TBrush* EvCtlColor(TDC& dc, QWidget* control, TCtlColor kind) override;
    bool EvEraseBkgnd(TDC& dc) override;
    void EvSysColorChange() override;

private:
    // The base address of the checked radio button.
    int ChosenBase() const;

    std::unique_ptr<TBrush> brush;
    TRadioButton* defaultPortRadio;
    PortOpener openPort_;
};

// The raised frame the dialog paints: highlight strips along the top and the
// left, shadow strips along the bottom and the right of a fixed 680 x 380 area.
void PaintRaisedFrame(TDC& dc);
