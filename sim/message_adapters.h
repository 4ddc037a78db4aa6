// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opening the adapter of whole messages --port names: a kernel I2C adapter
// or a CH341A, on the machine or, with --simulate, simulated on the
// simulated bus with its chips and faults.

#include "bus/i2c_dev_file.h"
#include "bus/i2c_dev_lookup.h"
#include "bus/message_bus.h"
#include "options/port_option.h"
#include "options/simulate_option.h"
#include "sim/simulated_port.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class VcdTrace;

struct MessageAdapterOpening {
    std::unique_ptr<MessageBus> bus;
    std::string identity;      // "/dev/i2c-1 - i2c-tiny-usb at bus 001 device 005"
    VcdTrace* trace = nullptr; // a simulated adapter's trace, when asked for
    std::string error;         // why it cannot be had, and what to do
    AdapterRefusal why = AdapterRefusal::None;

    explicit operator bool() const { return bus != nullptr; }
};

// `port` names a kernel adapter or a CH341A. With a simulation, the
// simulated one (tracing into tracePath unless empty); else the machine's.
MessageAdapterOpening OpenMessageAdapter(const PortOption& port,
                                         const std::optional<SimulationSetup>& simulation,
                                         const std::string& tracePath, SimClock clock);

// An adapter of whole messages found on the machine, as --port names it.
struct FoundAdapter {
    PortOption port;
    std::string text; // as AdapterText gives it

    bool operator==(const FoundAdapter&) const = default;
};

// The kernel's I2C adapters (from sysfs), then the CH341As on the USB.
std::vector<FoundAdapter> FindMessageAdapters(const std::filesystem::path& sysRoot = kI2cDevSysRoot,
                                              const std::filesystem::path& devRoot = "/dev");

// The name of the adapter --port names, found or not: the node and the
// kernel's name, or "CH341A USB - N" (its number) when not found.
std::string AdapterText(const PortOption& port,
                        const std::filesystem::path& sysRoot = kI2cDevSysRoot);

// How the adapter is named in lists and messages: "/dev/i2c-1 - NAME",
// "CH341A USB - 1-1.2".
std::string KernelAdapterText(const std::string& node, const std::string& name);
std::string Ch341aText(const std::string& place);
