// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/show_command.h"

#include "owl/win_constants.h"

int AdjustShowCommand(int showCommand) {
    return showCommand == SW_HIDE || showCommand == SW_SHOWMINNOACTIVE ? showCommand
                                                                       : SW_SHOWNORMAL;
}
