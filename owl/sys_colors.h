// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// System colours and the 3-D control look.

#include <QColor>

// The current colour of a COLOR_ index (COLOR_BTNFACE, COLOR_BTNSHADOW,
// COLOR_BTNHIGHLIGHT), from the application's palette; black for others.
QColor GetSysColor(int index);

// Switches the classic 3-D look of controls on: Qt's "Windows" style. Without
// that style the program runs on with the platform's own. Returns whether the
// look is in use.
bool EnableCtl3d(bool enable);
