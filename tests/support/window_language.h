// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A test's window language: the program's compiled translation into it is
// installed while the object lives (Polish, the sources' language, needs none).
// Link tirvesk_translations.

#include "translations/compiled_translation.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>
#include <string>

class WindowLanguageForTest {
public:
    explicit WindowLanguageForTest(const std::string& code) : code_(code) {
        if (code == "pl") {
            return;
        }
        const auto data = CompiledTranslation(code);
        installed_ = translator_.load(data.data(), static_cast<int>(data.size())) &&
                     QCoreApplication::installTranslator(&translator_);
        EXPECT_TRUE(installed_) << "no compiled translation into " << code;
    }
    ~WindowLanguageForTest() {
        if (installed_) {
            QCoreApplication::removeTranslator(&translator_);
        }
    }
    WindowLanguageForTest(const WindowLanguageForTest&) = delete;
    WindowLanguageForTest& operator=(const WindowLanguageForTest&) = delete;

    const std::string& code() const { return code_; }
    const QTranslator& translator() const { return translator_; }

private:
    std::string code_;
    QTranslator translator_;
    bool installed_ = false;
};
