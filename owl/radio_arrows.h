// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The arrow keys in a group of automatic radio buttons, as in the platform's
// dialogs: Down and Right go to the next button of the group in template
// order, Up and Left to the one before (round at either end, past disabled
// and hidden ones), and the button moved to is checked, whether or not one
// was checked before. Qt's own rule moves by position on the screen and
// checks only when the button left was checked.

class QButtonGroup;

// Gives the buttons of group (in the order they were added) these keys.
void MoveByArrowsInGroup(QButtonGroup* group);
