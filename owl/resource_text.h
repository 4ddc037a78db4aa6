#pragma once
// The resources' texts in the language the program runs in. Each table files
// its texts in the translation under a context of its own (res/translatable.h);
// without an installed translation, every text is the resource's own (Polish).

#include <QString>

inline constexpr const char* kDialogTextContext = "Dialogs";
inline constexpr const char* kMenuTextContext = "Menu";
inline constexpr const char* kStringTextContext = "Strings";

// A caption or control text of a dialog template (null gives an empty text).
QString DialogText(const char* text);

// The text of a menu item or popup.
QString MenuText(const char* text);

// The string table's text of id, or an empty text when there is none.
QString StringText(int id);
