// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Puts the running application into the window's language: the program's own
// texts and Qt's (the standard buttons, the file dialogs).

#include "app/window_language.h"

struct LanguageSetup {
    bool programTexts = true; // the program's translation is installed (Polish needs none)
    bool qtTexts = true;      // Qt's translation is installed (English needs none)
};

// Call once, after the QApplication exists and before any window is made.
LanguageSetup SetUpWindowLanguage(WindowLanguage language);
