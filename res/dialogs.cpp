// SPDX-License-Identifier: GPL-3.0-or-later
#include "owl/resource_format.h"
#include "res/dialog_groups.h"

namespace res {

const DialogTemplate* FindDialog(int id) {
    for (const auto group : {ShellDialogs(), ToolDialogs(), ProgrammerDialogs()}) {
        for (const DialogTemplate& dialog : group) {
            if (dialog.id == id) {
                return &dialog;
            }
        }
    }
    return nullptr;
}

} // namespace res
