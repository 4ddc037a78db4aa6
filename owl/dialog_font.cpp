// SPDX-License-Identifier: GPL-3.0-or-later
#include "owl/dialog_font.h"

#include <QString>
#include <QStringList>

namespace {

struct Substitute {
    const char* family;
    const char* replacements; // comma-separated, best first
};

// At 8 points, MS Sans Serif has base units 6 x 13; DejaVu Sans Condensed has
// the same, DejaVu Sans is one pixel wider per character.
constexpr Substitute kSubstitutes[] = {
    {"MS Sans Serif", "DejaVu Sans Condensed,Liberation Sans Narrow,DejaVu Sans,Sans Serif"},
    {"MS Shell Dlg", "DejaVu Sans Condensed,Liberation Sans Narrow,DejaVu Sans,Sans Serif"},
};

} // namespace

QFont ResourceFont(const char* family, int points) {
    static const bool registered = [] {
        for (const Substitute& s : kSubstitutes) {
            QFont::insertSubstitutions(s.family, QString(s.replacements).split(','));
        }
        return true;
    }();
    (void)registered;
    QFont font(family != nullptr ? QString(family) : QString("MS Sans Serif"));
    font.setPointSize(points > 0 ? points : 8);
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

QFont ResourceTextFont(const char* family, int points) {
    QFont font = ResourceFont(family, points);
    font.setPointSizeF(font.pointSizeF() * 15.0 / 16.0);
    return font;
}
