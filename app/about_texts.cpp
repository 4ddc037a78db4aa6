// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/about_texts.h"

#include <QString>

AboutTexts ReadAboutTexts(ProjectRCVersion& version, const std::string& label) {
    AboutTexts texts;
    const char* productName = nullptr;
    const char* productVersion = nullptr;
    // The queries run in order and both must succeed. Without a product name the version is not
    // even asked for, and texts.version stays empty.
    if (version.QueryProductName(productName) && version.QueryProductVersion(productVersion)) {
        // The cut counts QString's UTF-16 units, not bytes, so a two-byte UTF-8 letter is not
        // split.
        const std::string cut = QString::fromStdString(label).left(127).toStdString();
        texts.version = std::string(productName) + " " + cut + " " + productVersion;
    }
    const char* legalNotice = nullptr;
    if (version.QueryLegalNotice(legalNotice)) {
        texts.legalNotice = legalNotice;
    }
    const char* specialBuild = nullptr;
    if (version.QuerySpecialBuild(specialBuild)) {
        texts.specialBuild = specialBuild;
    }
    return texts;
}
