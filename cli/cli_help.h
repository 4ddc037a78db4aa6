// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What "tirvesk-cli --help" prints, and the short hint after a usage error.

#include <string>

// Synopsis, commands, options, exit status and examples.
std::string CliHelpText();

// "Try 'tirvesk-cli --help'." and a newline.
std::string CliHelpHint();
