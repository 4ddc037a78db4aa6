// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TMenuDescr: a menu resource seen as groups of popups. The resource's
// top-level separators mark where one group (file, edit, container, object,
// window, help) ends; they never show on the menu bar.

#include "owl/resource_format.h"

#include <array>
#include <vector>

class TMenuDescr {
public:
    enum TGroup { FileGroup, EditGroup, ContainerGroup, ObjectGroup, WindowGroup, HelpGroup };
    static constexpr int NumGroups = 6;

    explicit TMenuDescr(int menuId);

    int GetId() const { return id_; }
    // The popups of the menu bar, left to right, without the separators.
    const std::vector<const res::MenuItemTemplate*>& GetPopups() const { return popups_; }
    // Popups per group.
    const std::array<int, NumGroups>& GetGroupCounts() const { return counts_; }

private:
    int id_;
    std::vector<const res::MenuItemTemplate*> popups_;
    std::array<int, NumGroups> counts_{};
};
