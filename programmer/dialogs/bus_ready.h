// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bus check before a scan or a chip transfer of the detection dialog.

class TWindow;

// Checks the bus on the chosen port; when it cannot be used, tells the user
// in a box owned by `owner` and gives false. A stuck SDA that the check
// clocked free needs no word: the transfer simply goes on.
bool BusReady(TWindow* owner);
