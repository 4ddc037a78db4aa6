// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Podaj adres portu drukarki" (dialog 30007): the user picks the parallel
// port the adapter hangs on: one of the template's three, or another port
// the kernel lists (a PCI card's), each on a radio button of its own below
// them. OK opens the port; if it cannot be had the user is told which port
// and why, and the dialog stays open for another choice. Once it is open,
// the data register gets 0, the user is asked to plug the adapter in, and the
// one I2C line is made on it. Below the parallel ports the dialog offers
// the kernel's I2C adapters and the CH341As found; choosing one of them opens
// it and makes it the programmer's adapter.

#include "app/base_template.h"
#include "app/port_choice.h"
#include "app/port_opener.h"
#include "owl/button.h"
#include "owl/button_face_dialog.h"
#include "owl/dialog.h"

class tirveskBaseDlg : public TButtonFaceDialog {
public:
    static constexpr int kResource = 30007;
    static constexpr int kDefaultPort = 30008; // "$378H - Domyślny"
    static constexpr int kPort3BC = 30009;
    static constexpr int kPort278 = 30300;
    static constexpr int kFirstOtherPort = 30310; // the offer's fourth port, then on

    tirveskBaseDlg(TWindow* parent, int resId, PortOpener openPort, PortOffer offer = {},
                   AdapterOpener openAdapter = {});

    void CloseWindow(int retValue = IDOK) override;

protected:
    void SetupWindow() override;
    bool EvEraseBkgnd(TDC& dc) override;
    const res::DialogTemplate* FindTemplate() const override;

private:
    // The radio button of the offer's port i.
    static int RadioOf(std::size_t i);
    // The offered port of the checked radio button.
    const OfferedPort& ChosenPort() const;

    TRadioButton* defaultPortRadio;
    PortOpener openPort_;
    AdapterOpener openAdapter_;
    PortOffer offer_;
    BaseTemplate template_;
};

// The raised frame the dialog paints: highlight strips along the top and the
// left, shadow strips along the bottom and the right of a fixed 680 x 380 area.
void PaintRaisedFrame(TDC& dc);
