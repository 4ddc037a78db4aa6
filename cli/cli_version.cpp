// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_version.h"

#include "version/project_rc_version.h"

// Joins the two queried strings into one line. Both queries must succeed before either pointer is
// read, as they start out null.
std::optional<std::string> CliVersionLine(ProjectRCVersion& version) {
    const char* name = nullptr;
    const char* number = nullptr;
    if (!version.QueryProductName(name) || !version.QueryProductVersion(number)) {
        return std::nullopt;
    }
    return "tirvesk-cli (" + std::string(name) + ") " + number;
}
