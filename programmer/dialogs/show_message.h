#pragma once
// Shows a programmer message as a message box owned by a window.

#include "programmer/programmer_messages.h"

class TWindow;

// OK button, the message's icon; returns the box's answer.
int ShowMessage(TWindow* owner, const ProgrammerMessage& message);

// Yes and No buttons, the message's icon; true only for Yes (No, Esc and
// closing the box are all no).
bool AskYesNo(TWindow* owner, const ProgrammerMessage& question);
