// SPDX-License-Identifier: GPL-3.0-or-later
#include "owl/dialog_units.h"

#include <QFont>
#include <QFontMetrics>
#include <cstdint>

// Measures a font into base units and scales rectangles by them, horizontal values by base.x / 4
// and vertical ones by base.y / 8. Each of the four values is rounded on its own through MulDiv.
TBaseUnits DialogBaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int width =
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Averages 52 letters with rounding: a width of 312 gives 12 and then 6, a width of 338 gives
    // 13 and then 7.
    return {(width / 26 + 1) / 2, metrics.height()};
}

int MulDiv(int a, int b, int c) {
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    // Half the divisor is added to the magnitude, with the sign put back afterwards: 5 * 6 / 4 is
    // (30 + 2) / 4 = 8, and -5 * 6 / 4 is -8. c must not be 0.
    const std::int64_t half = (c < 0 ? -c : c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const std::int64_t magnitude = ((product < 0 ? -product : product) + half) / (c < 0 ? -c : c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

QRect MapDialogRect(const QRect& units, TBaseUnits base) {
    return {MulDiv(units.x(), base.x, 4), MulDiv(units.y(), base.y, 8),
            MulDiv(units.width(), base.x, 4), MulDiv(units.height(), base.y, 8)};
}
