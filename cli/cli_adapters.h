// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "adapters": every adapter the program can use, one per line: the --port
// value that picks it, its name, and what it can do.

#include "cli/cli_options.h"
#include "cli/cli_output.h"

#include <filesystem>

// The paths the lists are read from, for a test to point elsewhere.
struct AdapterRoots {
    std::filesystem::path parportProc = "/proc/sys/dev/parport";
    std::filesystem::path dev = "/dev";
    std::filesystem::path i2cSys = "/sys/class/i2c-dev";
    bool usb = true; // look for CH341As
};

// The machine's adapters; with --simulate the simulated ones.
int RunAdapters(const CliOptions& options, CliOutput& output, const AdapterRoots& roots = {});
