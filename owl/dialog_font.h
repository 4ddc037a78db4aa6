#pragma once
// Fonts named by the resources, mapped to fonts this machine has.

#include <QFont>

// The font of a template or gadget window: family and size in points.
// "MS Sans Serif" becomes an installed sans-serif of the same base units at
// the same size (DejaVu Sans Condensed, else the default sans-serif).
QFont ResourceFont(const char* family, int points);
