// SPDX-License-Identifier: GPL-3.0-or-later
#include "owl/menu_descr.h"

// Walks the menu's top level once, listing every item that is no separator and counting it in the
// current group, which separators advance up to the last.
TMenuDescr::TMenuDescr(int menuId) : id_(menuId) {
    int group = 0;
    for (const res::MenuItemTemplate& item : res::FindMenu(menuId)) {
        if ((item.flags & res::MF_SEPARATOR) != 0) {
            group = group + 1 < NumGroups ? group + 1 : group;
            continue;
        }
        popups_.push_back(&item);
        ++counts_[static_cast<std::size_t>(group)];
    }
}
