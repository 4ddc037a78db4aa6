// SPDX-License-Identifier: GPL-3.0-or-later
// The terms of use shown by "Informacja o licencji programu": one line of
// text; runs of blanks put each part on a line of its own in the wrapped field.
// They are the program's terms of use only: the source code is under the GNU
// General Public License (LICENSE), which these terms neither grant nor
// restrict, and clauses 3 and 4 point there. The license dialog shows them in
// the window's language (context "LicenseDlg").

#include "app/license_text.h"

#include <QtGlobal> // QT_TRANSLATE_NOOP

const char* const kLicenseText = QT_TRANSLATE_NOOP(
    "LicenseDlg",
    "                "
    "LICENCJA NA UŻYTKOWANIE PROGRAMU"
    "                                                            "
    "                 "
    "Tirvesk LT"
    "                                                            "
    "                "
    "1. Program Tirvesk LT jest programem typu Freeware: można go używać bezpłatnie."
    "                                                            "
    "                "
    "2. Program można kopiować w celu archiwizacji, w celu sporządzenia kopii zapasowych oraz w "
    "celu przekazania go innym użytkownikom."
    "                                                            "
    "                "
    "3. Ta licencja nie daje prawa do poprawiania, ulepszania ani zmian programu; kod źródłowy ma "
    "swoją licencję (LICENSE)."
    "                                                            "
    "                "
    "4. Ta licencja nie przenosi tytułu własności do programu ani kodu i nie daje prawa do "
    "sprzedaży; kod podlega licencji w pliku LICENSE."
    "                                                            "
    "                "
    "5. Autor nie ponosi żadnej odpowiedzialności za szkody w komputerze lub w innym sprzęcie, "
    "spowodowane używaniem którejkolwiek wersji programu."
    "                                                            "
    "                "
    "6. Używanie programu oznacza akceptację niniejszej licencji. Użytkownik, który jej nie "
    "akceptuje, musi zaprzestać używania programu i usunąć go ze swojego komputera."
    "                                                            "
    "                "
    "Autor : Zespół Tirvesk LT"
    "                                                            "
    "                "
    "e-mail : tirvesk@example.org");
