// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Makes hex views readable by assistive technology: each row is a line of
// text (address, bytes, characters), the cursor a caret on its row.

void InstallHexViewAccessibility();
