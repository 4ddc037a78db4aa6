/*
 * Lets the user pick one of three parallel-port base addresses and opens that port when the dialog
 * closes. The checked radio button is turned into an address through a table, and the opener given
 * to the constructor tries it. Only a successful choice is committed; then the line is made and
 * the base class closes the window.
 */
#include "app/base_dlg.h"

#include "app/port_choice.h"
#include "owl/sys_colors.h"

#include <QAbstractButton>

namespace {

struct PortRadio {
    int radio;
    int base;
};

constexpr PortRadio kPorts[] = {
    {tirveskBaseDlg::kDefaultPort, 0x378},
    {tirveskBaseDlg::kPort3BC, 0x3BC},
    {tirveskBaseDlg::kPort278, 0x278},
};

} // namespace

tirveskBaseDlg::tirveskBaseDlg(TWindow* parent, int resId, PortOpener openPort)
    : TDialog(parent, resId), brush(std::make_unique<TBrush>(GetSysColor(COLOR_BTNFACE))),
      defaultPortRadio(new TRadioButton(this, kDefaultPort)), openPort_(std::move(openPort)) {}

void tirveskBaseDlg::SetupWindow() {
    TDialog::SetupWindow();
    defaultPortRadio->Check();
}

int tirveskBaseDlg::ChosenBase() const {
    // The first checked button in table order wins. With none checked, or no such control found,
    // the result is 0x378.
    for (const PortRadio& p : kPorts) {
        const auto* radio = qobject_cast<const QAbstractButton*>(GetDlgItem(p.radio));
        if (radio != nullptr && radio->isChecked()) {
            return p.base;
        }
    }
    return kPorts[0].base;
}

void tirveskBaseDlg::CloseWindow(int retValue) {
    PortChoice choice = OpenPortChoice(openPort_, ChosenBase());
    if (!choice) {
        // Nothing is chosen: the user may pick another port or cancel.
        MessageBox(choice.refusal, "Uwaga !", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CommitPortChoice(std::move(choice));
    MessageBox("Można teraz zainstalować programator w gnieździe LPT", "Informacja",
               MB_OK | MB_ICONINFORMATION);
    // Runs after the commit, and after the user has dismissed the message about plugging the
    // programmer in.
    MakeTheLine();
    TDialog::CloseWindow(retValue);
}

TBrush* tirveskBaseDlg::EvCtlColor(TDC& dc, QWidget*, TCtlColor) {
    return AnswerButtonFace(dc, *brush);
}

bool tirveskBaseDlg::EvEraseBkgnd(TDC& dc) {
    PaintRaisedFrame(dc);
    return true;
}

void tirveskBaseDlg::EvSysColorChange() {
    brush = std::make_unique<TBrush>(GetSysColor(COLOR_BTNFACE));
}

void PaintRaisedFrame(TDC& dc) {
    dc.SetBkColor(GetSysColor(COLOR_BTNFACE));
    dc.ExtTextOut(0, 0, true, dc.GetClientRect(), "");
    const TBrush highlight(GetSysColor(COLOR_BTNHIGHLIGHT));
    dc.SelectObject(highlight);
    dc.PatBlt(0, 0, 680, 2);
    dc.PatBlt(0, 2, 2, 378);
    const TBrush shadow(GetSysColor(COLOR_BTNSHADOW));
    dc.SelectObject(shadow);
    // The shadow strips start one pixel in and overpaint the highlight's ends, so row 0 stays
    // highlighted up to the right edge and column 0 down to the bottom.
    dc.PatBlt(1, 378, 679, 2);
    dc.PatBlt(678, 1, 2, 377);
    dc.RestoreBrush();
}
