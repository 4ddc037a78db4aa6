// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: a decorated frame that adds nothing of its own.

#include "owl/decorated_frame.h"

class SDIDecFrame : public TDecoratedFrame {
public:
    using TDecoratedFrame::TDecoratedFrame;
};
