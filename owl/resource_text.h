// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The resources' texts in the language the program runs in. Each table files
// its texts in the translation under a context of its own (res/translatable.h);
// without an installed translation, every text is the resource's own (Polish).

#include <QString>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

inline constexpr const char* kDialogTextContext = "Dialogs";
inline constexpr const char* kMenuTextContext = "Menu";
inline constexpr const char* kStringTextContext = "Strings";

// A caption or control text of a dialog template (null gives an empty text).
QString DialogText(const char* text);

// The text of a menu item or popup.
QString MenuText(const char* text);

// The string table's text of id, or an empty text when there is none.
QString StringText(int id);

// The string table's text of id, UTF-8, with each %1 ... %9 in it replaced by
// the argument of that number, all in one pass (an argument holding "%2"
// stays as it is).
std::string WindowText(int id, std::initializer_list<std::string_view> args = {});
std::string WindowText(int id, std::span<const std::string_view> args);
