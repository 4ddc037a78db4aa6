// SPDX-License-Identifier: GPL-3.0-or-later
#include "owl/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

// Loads a translation, from a qtbase_ file or from bytes in memory, and installs it in the running
// application. Both functions need the QCoreApplication to exist already, and both delete the
// translator when loading or installing fails, so a failed call leaves none behind.
bool InstallQtTranslation(const QString& language, const QString& folder) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) {
        return false;
    }
    const QString from =
        folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    auto* translator = new QTranslator(app); // lives as long as the application
    if (!translator->load("qtbase_" + language, from) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

bool InstallTranslation(std::span<const unsigned char> data) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || data.empty()) {
        return false;
    }
    auto* translator = new QTranslator(app); // lives as long as the application
    // QTranslator reads from data in place and makes no copy, hence the lifetime rule in the
    // header.
    if (!translator->load(data.data(), static_cast<int>(data.size())) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}
