// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/message_adapters.h"

#include "bus/ch341a_adapter.h"
#include "bus/ch341a_usb.h"
#include "bus/i2c_dev_file.h"
#include "bus/i2c_dev_lookup.h"
#include "bus/kernel_i2c_adapter.h"
#include "sim/simulated_adapter.h"
#include "sim/simulated_ch341a.h"
#include "sim/simulated_i2c_dev.h"

namespace {
// Where the simulated adapters' lines sit; no program sees it.
constexpr int kSimulatedLines = 0x378;
} // namespace

// An adapter without a name is shown by its node alone, so "/dev/i2c-1" with an empty name stays
// "/dev/i2c-1" and gets no trailing dash.
std::string KernelAdapterText(const std::string& node, const std::string& name) {
    return name.empty() ? node : node + " - " + name;
}

std::string Ch341aText(const std::string& place) {
    return "CH341A USB - " + place;
}

std::vector<FoundAdapter> FindMessageAdapters(const std::filesystem::path& sysRoot,
                                              const std::filesystem::path& devRoot) {
    std::vector<FoundAdapter> found;
    for (const ListedI2cAdapter& a : ListI2cAdapters(sysRoot, devRoot)) {
        found.push_back({PortOption{0, a.node, AdapterKind::KernelI2c, a.number},
                         KernelAdapterText(a.node, a.name)});
    }
    const std::vector<FoundCh341a> usb = FindCh341as();
    // The position in the USB list becomes the port number, and OpenMessageAdapter hands that
    // number on to OpenCh341a. The entries must therefore stay in the order FindCh341as gave them:
    // the second one found gets number 1.
    for (std::size_t i = 0; i < usb.size(); ++i) {
        found.push_back({PortOption{0, {}, AdapterKind::Ch341a, static_cast<int>(i)},
                         Ch341aText(usb[i].place)});
    }
    return found;
}

std::string AdapterText(const PortOption& port, const std::filesystem::path& sysRoot) {
    if (port.kind == AdapterKind::KernelI2c) {
        return KernelAdapterText(port.node, I2cAdapterName(port.number, sysRoot));
    }
    // Any kind other than KernelI2c ends up here. The USB is not searched, so the number stands
    // where a found adapter has its place: number 1 gives "CH341A USB - 1".
    return Ch341aText(std::to_string(port.number));
}

// Success shows only in a non-null bus: each early return leaves it null and fills in the error,
// so the result tests false. In the simulated branch a failure leaves `why` at None.
MessageAdapterOpening OpenMessageAdapter(const PortOption& port,
                                         const std::optional<SimulationSetup>& simulation,
                                         const std::string& tracePath, SimClock clock) {
    MessageAdapterOpening opening;
    const bool kernel = port.kind == AdapterKind::KernelI2c;
    if (simulation) {
        std::unique_ptr<SimulatedPort> lines =
            BuildSimulatedPort(*simulation, kSimulatedLines, clock);
        // The trace goes on while the port is still held here, before an adapter takes it over. If
        // attaching fails, the port is destroyed on return and no bus is made.
        if (!tracePath.empty()) {
            if (std::string error = AttachVcdTrace(*lines, tracePath); !error.empty()) {
                opening.error = std::move(error);
                return opening;
            }
        }
        // The raw pointer has to be read before either branch moves `lines` away, because after
        // the move `lines` is null.
        opening.trace = lines->trace();
        if (kernel) {
            opening.bus = std::make_unique<KernelI2cAdapter>(
                std::make_unique<SimulatedI2cDev>(std::move(lines)));
            opening.identity = KernelAdapterText(port.node, "the simulated kernel adapter");
        } else {
            opening.bus = std::make_unique<Ch341aAdapter>(
                std::make_unique<SimulatedCh341a>(std::move(lines)));
            opening.identity = Ch341aText("the simulated CH341A");
        }
        return opening;
    }
    if (kernel) {
        I2cDevOpening file = OpenI2cDev(port.node);
        if (!file) {
            opening.error = std::move(file.error);
            opening.why = file.why;
            return opening;
        }
        opening.bus = std::make_unique<KernelI2cAdapter>(std::move(file.io));
        // No sysfs root is passed, so the name is looked up under the default one.
        opening.identity = KernelAdapterText(port.node, I2cAdapterName(port.number));
        return opening;
    }
    Ch341aOpening usb = OpenCh341a(port.number);
    if (!usb) {
        opening.error = std::move(usb.error);
        opening.why = usb.why;
        return opening;
    }
    opening.bus = std::make_unique<Ch341aAdapter>(std::move(usb.usb));
    opening.identity = Ch341aText(usb.place);
    return opening;
}
