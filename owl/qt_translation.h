// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's own texts in the program's language: the standard buttons of message
// boxes (Tak, Nie, Anuluj) and the file dialogs (Otwórz, Zapisz), from the
// translation that comes with Qt (Debian's qt6-translations-l10n).

#include <QString>
#include <span>

// Installs Qt's translation for language ("pl") in the running application,
// from folder (by default Qt's own translations folder). False when there is
// no such translation there; Qt's texts then stay English.
bool InstallQtTranslation(const QString& language, const QString& folder = QString());

// Installs a compiled translation of the program's own texts (Qt's .qm form,
// kept in the program) in the running application; data must outlive it. False
// when there is no application or the data is no translation.
bool InstallTranslation(std::span<const unsigned char> data);
