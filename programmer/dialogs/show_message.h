// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shows a programmer message as a message box owned by a window.

#include "programmer/dialogs/programmer_messages.h"

class TWindow;

// OK button, the message's icon; returns the box's answer.
int ShowMessage(TWindow* owner, const ProgrammerMessage& message);

// Yes and No buttons, the message's icon; true only for Yes (No, Esc and
// closing the box are all no). Enter answers Yes, or No with `noByDefault`.
bool AskYesNo(TWindow* owner, const ProgrammerMessage& question, bool noByDefault = false);

// Yes, No and Cancel buttons: IDYES, IDNO, or IDCANCEL (Esc, closing the box).
int AskYesNoCancel(TWindow* owner, const ProgrammerMessage& question);
