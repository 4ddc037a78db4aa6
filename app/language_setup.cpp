// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/language_setup.h"

#include "owl/qt_translation.h"
#include "translations/compiled_translation.h"

#include <QLocale>

// Sets the default locale and installs the one translation the language needs, the program's for
// English or Qt's for Polish; the other flag stays true, so callers report only real failures.
LanguageSetup SetUpWindowLanguage(WindowLanguage language) {
    LanguageSetup setup;
    if (language == WindowLanguage::English) {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        setup.programTexts = InstallTranslation(CompiledTranslation("en"));
    } else {
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        setup.qtTexts = InstallQtTranslation("pl");
    }
    return setup;
}
