// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What "tirvesk-cli --version" prints: the product name and version from the
// program file's version block, the values the About dialog shows.

#include <optional>
#include <string>

class ProjectRCVersion;

// "tirvesk-cli (Tirvesk LT for IIC operations) 1.1.1", or nothing when the
// version block lacks the name or the version.
std::optional<std::string> CliVersionLine(ProjectRCVersion& version);
