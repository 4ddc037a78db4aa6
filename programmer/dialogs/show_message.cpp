// SPDX-License-Identifier: GPL-3.0-or-later
#include "programmer/dialogs/show_message.h"

#include "owl/message_box.h"

namespace {
unsigned IconOf(const ProgrammerMessage& message) {
    return message.icon == MessageIcon::Exclamation ? MB_ICONEXCLAMATION : 0u;
}
} // namespace

int ShowMessage(TWindow* owner, const ProgrammerMessage& message) {
    return MessageBox(owner, message.text, message.caption, MB_OK | IconOf(message));
}

bool AskYesNo(TWindow* owner, const ProgrammerMessage& question, bool noByDefault) {
    return MessageBox(owner, question.text, question.caption,
                      MB_YESNO | IconOf(question) | (noByDefault ? MB_DEFBUTTON2 : 0U)) == IDYES;
}

int AskYesNoCancel(TWindow* owner, const ProgrammerMessage& question) {
    const int answer =
        MessageBox(owner, question.text, question.caption, MB_YESNOCANCEL | IconOf(question));
    return answer == IDYES || answer == IDNO ? answer : IDCANCEL;
}
