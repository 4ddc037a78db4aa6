// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The About dialog's lines as the version information of the program file
// gives them.

#include "version/project_rc_version.h"

#include <optional>
#include <string>

// Each line, or nothing when the version information lacks its values (the
// dialog then keeps its template text).
struct AboutTexts {
    std::optional<std::string> version;      // product name, label, product version
    std::optional<std::string> legalNotice;  // the legal notice
    std::optional<std::string> specialBuild; // the special build
};

// The lines from version. The version line is "<product name> <label>
// <product version>", where label is the template's "Version" cut to its
// first 127 characters; it needs both the name and the number.
AboutTexts ReadAboutTexts(ProjectRCVersion& version, const std::string& label);
