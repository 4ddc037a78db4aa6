// The terms of use shown by "Informacja o licencji programu": one line of
// text; runs of blanks put each part on a line of its own in the wrapped field.
// The license dialog shows it in the window's language (context "LicenseDlg").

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
    "3. Licencja nie daje prawa do poprawiania, ulepszania ani wprowadzania jakichkolwiek innych "
    "zmian w programie."
    "                                                            "
    "                "
    "4. Licencja nie przenosi na użytkownika tytułu własności do oprogramowania ani do jego kodu "
    "źródłowego i nie daje prawa do sprzedaży programu."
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
