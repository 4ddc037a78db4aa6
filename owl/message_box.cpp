// SPDX-License-Identifier: GPL-3.0-or-later
#include "owl/message_box.h"

#include "owl/owner_focus.h"
#include "owl/window.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <utility>
#include <vector>

namespace {

// Turns a message box request into an answer code, either through an installed hook or through a
// Qt box that runs until it is closed. MessageBox packs its arguments and asks Hook() first; only
// an empty hook leads to ShowRealBox, which reads icon, buttons and default from the bits of type,
// gives the focus back to the owner and maps the clicked button to its answer. The hook is one
// function-local static that SetMessageBoxHook and MessageBox share.
TMessageBoxHook& Hook() {
    static TMessageBoxHook hook;
    return hook;
}

QMessageBox::Icon IconOf(unsigned type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The buttons carry the words a Polish system gives them, in the window's
// language.
struct ButtonChoice {
    QMessageBox::StandardButton button;
    int answer;
    const char* text;
};

// The order of the list matters: ShowRealBox makes the first entry the default button, or the
// second for MB_DEFBUTTON2. A type not named here gives a lone OK, so the list is never empty.
std::vector<ButtonChoice> ButtonsOf(unsigned type) {
    using B = QMessageBox;
    const ButtonChoice ok{B::Ok, IDOK, QT_TRANSLATE_NOOP("TMessageBox", "OK")},
        cancel{B::Cancel, IDCANCEL, QT_TRANSLATE_NOOP("TMessageBox", "Anuluj")},
        yes{B::Yes, IDYES, QT_TRANSLATE_NOOP("TMessageBox", "&Tak")},
        no{B::No, IDNO, QT_TRANSLATE_NOOP("TMessageBox", "&Nie")},
        retry{B::Retry, IDRETRY, QT_TRANSLATE_NOOP("TMessageBox", "&Ponów")};
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {ok, cancel};
    case MB_ABORTRETRYIGNORE:
        return {{B::Abort, IDABORT, QT_TRANSLATE_NOOP("TMessageBox", "&Przerwij")},
                retry,
                {B::Ignore, IDIGNORE, QT_TRANSLATE_NOOP("TMessageBox", "&Ignoruj")}};
    case MB_YESNOCANCEL:
        return {yes, no, cancel};
    case MB_YESNO:
        return {yes, no};
    case MB_RETRYCANCEL:
        return {retry, cancel};
    default:
        return {ok};
    }
}

int ShowRealBox(const TMessageBoxRequest& request) {
    QMessageBox box(IconOf(request.type), QString::fromStdString(request.caption),
                    QString::fromStdString(request.text), QMessageBox::NoButton, request.owner);
    const std::vector<ButtonChoice> choices = ButtonsOf(request.type);
    for (const ButtonChoice& c : choices) {
        // The words are looked up for each box, so they follow the translators installed at that
        // moment; without a match the Polish word stays.
        box.addButton(c.button)->setText(QCoreApplication::translate("TMessageBox", c.text));
    }
    // MB_YESNO with MB_DEFBUTTON2 picks index 1, No; a box with OK alone has no index 1 and keeps
    // 0.
    const bool second = (request.type & MB_DEFMASK) == MB_DEFBUTTON2 && choices.size() > 1;
    box.setDefaultButton(choices[second ? 1 : 0].button);
    box.exec();
    ReturnFocusTo(request.owner);
    const auto clicked = box.standardButton(box.clickedButton());
    for (const ButtonChoice& c : choices) {
        if (c.button == clicked) {
            return c.answer;
        }
    }
    // Closed without a button (Esc, the title bar): the box's cancel answer.
    return choices.size() == 1 ? IDOK : IDCANCEL;
}

} // namespace

TMessageBoxHook SetMessageBoxHook(TMessageBoxHook hook) {
    // The old hook is handed back, so a caller can restore it by installing it again.
    return std::exchange(Hook(), std::move(hook));
}

int MessageBox(TWindow* owner, const std::string& text, const std::string& caption, unsigned type) {
    const TMessageBoxRequest request{owner != nullptr ? owner->GetOwnerWidget() : nullptr, text,
                                     caption, type};
    if (const TMessageBoxHook& hook = Hook()) {
        return hook(request);
    }
    return ShowRealBox(request);
}
