// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's command line:
//   tirvesk [--lang pl|en] [--port PORT] [--simulate LIST] [--trace FILE.vcd] [FILE]
//   tirvesk --help | --version

#include "app/window_language.h"
#include "options/port_option.h"
#include "options/simulate_option.h"

#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    // Refuse: a usage error (exit 2); Fail: a file the options name cannot be
    // used (exit 1).
    enum Action { Run, Help, Version, Refuse, Fail };
    Action action = Run;
    std::optional<PortOption> port;            // --port: checked in the dialog when it opens
    std::optional<SimulationSetup> simulation; // --simulate: the simulated adapter
    std::optional<std::string> trace;          // VCD file of the simulated bus
    std::optional<std::string> screenshots;    // folder for the documentation's pictures
    std::optional<std::string> file;           // buffer file opened at start
    std::optional<WindowLanguage> language;    // --lang; none: the locale's
    std::string error;                         // why the line was refused
};

// Reads the arguments after the program name. "--opt VALUE" and "--opt=VALUE"
// both work; one argument that is no option names a buffer file ("--" ends
// the options, for a name that begins with "-"). An unknown or repeated
// option, a missing value, a second file, a malformed --port or --simulate
// and --trace without --simulate are refused.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// What --help prints.
std::string UsageText();
// What --version prints.
std::string VersionText();
