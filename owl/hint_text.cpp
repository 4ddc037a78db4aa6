// SPDX-License-Identifier: GPL-3.0-or-later
#include "owl/hint_text.h"

#include "owl/resource_text.h"

#include <QString>

namespace {
// Turns a menu entry or command into a string id and loads that string. An id of 0 stands for no
// hint, and HintText answers it, like negative ids, with an empty text and no lookup.
constexpr int kMaxHintCharacters = 127;
}

int HintIdOfCommand(int command) {
    return command >= 32001 && command <= 32009 ? 0 : command;
}

int HintIdOfMenuItem(const res::MenuItemTemplate& item) {
    if ((item.flags & res::MF_SEPARATOR) != 0) {
        return 0;
    }
    if (!item.items.empty()) {
        // A first command of 101 gives hint 100; one of 0 gives -1, for which HintText returns an
        // empty text.
        return HintIdOfCommand(item.items.front().command - 1);
    }
    return HintIdOfCommand(item.command);
}

std::string HintText(int id) {
    if (id <= 0) {
        return {};
    }
    return StringText(id).left(kMaxHintCharacters).toStdString();
}
