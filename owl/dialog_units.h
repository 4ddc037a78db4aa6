// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dialog units: templates give positions and sizes in quarters of the font's
// average character width (x) and eighths of its height (y).

#include <QRect>

class QFont;

struct TBaseUnits {
    int x; // average width of "A".."Z" "a".."z", rounded
    int y; // font height
};

TBaseUnits DialogBaseUnits(const QFont& font);

// a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c);

// The pixel rectangle of a rectangle given in dialog units.
QRect MapDialogRect(const QRect& units, TBaseUnits base);
