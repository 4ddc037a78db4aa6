// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every text of the resources is marked where it is written, so that lupdate
// files it in the translation (translations/) under the context of its table:
// "Dialogs" for captions and control texts, "Menu" for the menu, "Strings" for
// the string table. The window layer looks each text up under the same context
// (owl/resource_text.h).

#include <QtGlobal> // QT_TRANSLATE_NOOP
