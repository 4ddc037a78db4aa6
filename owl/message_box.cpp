#include "owl/message_box.h"

#include "owl/window.h"

#include <QMessageBox>
#include <QPushButton>
#include <utility>
#include <vector>

namespace {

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

struct ButtonChoice {
    QMessageBox::StandardButton button;
    int answer;
};

std::vector<ButtonChoice> ButtonsOf(unsigned type) {
    using B = QMessageBox;
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{B::Ok, IDOK}, {B::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {{B::Abort, IDABORT}, {B::Retry, IDRETRY}, {B::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
        return {{B::Yes, IDYES}, {B::No, IDNO}, {B::Cancel, IDCANCEL}};
    case MB_YESNO:
        return {{B::Yes, IDYES}, {B::No, IDNO}};
    case MB_RETRYCANCEL:
        return {{B::Retry, IDRETRY}, {B::Cancel, IDCANCEL}};
    default:
        return {{B::Ok, IDOK}};
    }
}

int ShowRealBox(const TMessageBoxRequest& request) {
    QMessageBox box(IconOf(request.type), QString::fromStdString(request.caption),
                    QString::fromStdString(request.text), QMessageBox::NoButton, request.owner);
    const std::vector<ButtonChoice> choices = ButtonsOf(request.type);
    for (const ButtonChoice& c : choices) {
        box.addButton(c.button);
    }
    box.setDefaultButton(choices.front().button);
    box.exec();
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
