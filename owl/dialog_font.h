// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fonts named by the resources, mapped to fonts this machine has.

#include <QFont>

// The font of a template or gadget window: family and size in points.
// "MS Sans Serif" becomes an installed sans-serif of the same base units at
// the same size (DejaVu Sans Condensed, else the default sans-serif).
QFont ResourceFont(const char* family, int points);

// The font a dialog's controls set their texts in. The dialog is laid out in
// the base units of ResourceFont, the font its template names; the texts are
// set a sixteenth smaller, because this machine's fonts set the program's
// Polish texts (spaces, digits, diacritics) wider than the template's font
// did, and at full size they would not fit the controls the template gives
// them.
QFont ResourceTextFont(const char* family, int points);
