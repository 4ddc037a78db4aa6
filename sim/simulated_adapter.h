// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The simulated adapter as the --simulate and --trace options describe it.

#include "options/simulate_option.h"
#include "sim/simulated_port.h"

#include <memory>
#include <string>

// The SCL falling edges a hold-sda chip needs before it lets go of SDA: it has
// a whole byte of zeros still to send.
inline constexpr int kStuckChipClocks = 8;

// A simulated adapter on `base` with the chips and devices of `setup` on its
// bus, in list order (bus().device(i) is item i), and its faults in place.
std::unique_ptr<SimulatedPort> BuildSimulatedPort(const SimulationSetup& setup, int base,
                                                  SimClock clock);

// Starts a VCD trace of the port's bus into `path`. Empty on success, else the
// message saying why the file cannot be written.
[[nodiscard]] std::string AttachVcdTrace(SimulatedPort& port, const std::string& path);
