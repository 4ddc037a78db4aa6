// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One run of tirvesk-cli: parse the arguments, set up the adapter (the real
// port or a simulated one), run the command, and tear it all down again.

#include "bus/port_open_error.h"

#include <functional>
#include <ostream>
#include <span>
#include <string>

// Opens the real parallel port at a base address.
using PortOpener = std::function<PortOpening(int base)>;

// The opener the program uses: OpenParallelPort on the machine's ports.
PortOpening OpenMachinePort(int base);

// Returns the exit status. `showProgress`: standard error is a terminal.
int RunCli(std::span<const std::string> args, std::ostream& out, std::ostream& err,
           bool showProgress, const PortOpener& openPort = OpenMachinePort);
