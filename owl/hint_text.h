// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which status-bar hint a highlighted menu entry or toolbar button shows.

#include "owl/resource_format.h"

#include <string>

// The string id of the hint for a menu entry: a command's own id; for a popup
// the id of its first item minus one; 0 (no hint) for separators and for the
// ids 32001..32009.
int HintIdOfMenuItem(const res::MenuItemTemplate& item);
int HintIdOfCommand(int command);

// The hint with that string id from the string table, at most 127
// characters; empty when the table has none.
std::string HintText(int id);
