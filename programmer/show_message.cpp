#include "programmer/show_message.h"

#include "owl/message_box.h"

int ShowMessage(TWindow* owner, const ProgrammerMessage& message) {
    const unsigned icon = message.icon == MessageIcon::Exclamation ? MB_ICONEXCLAMATION : 0u;
    return MessageBox(owner, message.text, message.caption, MB_OK | icon);
}
