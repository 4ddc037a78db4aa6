// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the hex view puts things: the character columns of its rows, as the
// view paints them and as assistive technology reads them.

#include "app/hex_view.h"
#include "programmer/image_rows.h"

inline constexpr int kHexViewMargin = 4; // pixels left of the text
// Character columns of a row: the address, then the hex cells, then the text.
inline constexpr int kHexColumn = 6;
inline constexpr int kTextColumn = kHexColumn + kRowBytes * 3 - 1 + 2;
// A row with its line feed, as the accessible text holds it.
inline constexpr int kLineLength = kRowTextLength + 1;

// Where the cell of address in column begins in the accessible text.
inline int TextOffsetOf(int address, HexView::Column column) {
    const int inRow = address % kRowBytes;
    return address / kRowBytes * kLineLength +
           (column == HexView::Column::Hex ? kHexColumn + 3 * inRow : kTextColumn + inRow);
}
