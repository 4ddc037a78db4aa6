// SPDX-License-Identifier: GPL-3.0-or-later
#include "owl/brush.h"

namespace {
int liveBrushes = 0;
}

TBrush::TBrush(const QColor& color) : brush_(color, Qt::SolidPattern) {
    ++liveBrushes;
}

TBrush::~TBrush() {
    --liveBrushes;
}

int TBrush::LiveCount() {
    return liveBrushes;
}
