#pragma once
// Makes hex views readable by assistive technology: each row is a line of
// text (address, bytes, characters), the cursor a caret on its row.

void InstallHexViewAccessibility();
