// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The kinds of control a control-colour question is asked for.

enum class TCtlColor { MsgBox, Edit, ListBox, Button, Dialog, ScrollBar, Static };
