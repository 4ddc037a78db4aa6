// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opening the adapter of whole messages --port names: a kernel I2C adapter
// or a CH341A, on the machine or, with --simulate, simulated on the
// simulated bus with its chips and faults.

#include "bus/message_bus.h"
#include "options/port_option.h"
#include "options/simulate_option.h"
#include "sim/simulated_port.h"

#include <memory>
#include <optional>
#include <string>

class VcdTrace;

struct MessageAdapterOpening {
    std::unique_ptr<MessageBus> bus;
    std::string identity;      // "/dev/i2c-1 - i2c-tiny-usb at bus 001 device 005"
    VcdTrace* trace = nullptr; // a simulated adapter's trace, when asked for
    std::string error;         // why it cannot be had, and what to do

    explicit operator bool() const { return bus != nullptr; }
};

// `port` names a kernel adapter or a CH341A. With a simulation, the
// simulated one (tracing into tracePath unless empty); else the machine's.
MessageAdapterOpening OpenMessageAdapter(const PortOption& port,
                                         const std::optional<SimulationSetup>& simulation,
                                         const std::string& tracePath, SimClock clock);

// How the adapter is named in lists and messages: "/dev/i2c-1 - NAME",
// "CH341A USB - 1-1.2".
std::string KernelAdapterText(const std::string& node, const std::string& name);
std::string Ch341aText(const std::string& place);
