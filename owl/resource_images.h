// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures of the resources: toolbar bitmaps and the program's icon.

#include <QIcon>
#include <QImage>

// The bitmap with that id, or a null image when there is none.
QImage ResourceBitmap(int id);
// The same for a toolbar button: its light grey (silver) pixels are left
// transparent, so that the bar's own face colour shows there.
QImage ResourceButtonBitmap(int id);

// The icon with that id (its mask made transparent), or a null icon.
QIcon ResourceIcon(int id);
QImage ResourceIconImage(int id);
