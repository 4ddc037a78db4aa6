// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The show command the main window starts with.

// SW_HIDE and SW_SHOWMINNOACTIVE stay; every other request becomes
// SW_SHOWNORMAL, so the window never starts maximized, nor minimized and active.
int AdjustShowCommand(int showCommand);
