// SPDX-License-Identifier: GPL-3.0-or-later
#include "bus/port_access.h"

#include "state/programmer_state.h"

int portBase = 0;
IIC_line* theLine = nullptr;

namespace {

// Read at every access: plain variables, no guard and no call to reach them.
constinit std::unique_ptr<PortDevice> attached;
constinit bool busWaits = true; // attached needs the bus wait, or none is attached

std::uint64_t waitIterations = 0;
PortObserver* observer = nullptr;

void Attached(std::unique_ptr<PortDevice>& d) {
    attached.swap(d);
    busWaits = attached == nullptr || attached->needsBusWait();
}

} // namespace

void AttachPortDevice(std::unique_ptr<PortDevice> d) {
    Attached(d);
    d.reset();
    if (observer != nullptr && attached) {
        observer->portAttached(attached->now());
    }
}

void SetPortObserver(PortObserver* o) {
    observer = o;
    if (observer != nullptr && attached) {
        observer->portAttached(attached->now());
    }
}

std::unique_ptr<PortDevice> ExchangePortDevice(std::unique_ptr<PortDevice> d) {
    Attached(d);
    return d;
}

PortDevice* AttachedPortDevice() {
    return attached.get();
}

std::uint64_t BusWaitIterations() {
    return waitIterations;
}

void BusWait(int port, std::int16_t value) {
    const std::int32_t delay = programmerState.busDelay;
    // The body is two signed divisions and a conversion to long double; the
    // volatile store keeps the optimiser from dropping it.
    [[maybe_unused]] volatile long double sink;
    std::uint64_t done = 0;
    for (std::int32_t i = 1; i < delay; ++i) {
        for (std::int32_t j = 1; j < delay; ++j) {
            const auto low = static_cast<std::uint16_t>(static_cast<std::uint8_t>(~value));
            const auto t16 = static_cast<std::int16_t>(
                (static_cast<std::int16_t>((port * 2) & 0x1FA1) >> 2) | low);
            std::int32_t t = static_cast<std::int32_t>(t16) / j;
            t = static_cast<std::int32_t>(static_cast<std::uint32_t>(t) << 2) | 0x1F90;
            t = t / ~j;
            sink = static_cast<long double>(t);
            ++done;
        }
    }
    waitIterations += done;
}

void PortOut(int port, std::int16_t value) {
    if (portBase <= port && port <= portBase + 15) {
        if (PortDevice* d = attached.get()) {
            d->write(port, static_cast<std::uint8_t>(value & 0xFF));
            if (observer != nullptr && port == portBase) {
                observer->dataWritten(static_cast<std::uint8_t>(value & 0xFF), d->now());
            }
        }
    }
    if (busWaits) {
        BusWait(port, value);
    }
}

std::uint8_t PortIn(int port) {
    PortDevice* d = attached.get();
    if (d == nullptr) {
        return 0;
    }
    const std::uint8_t value = d->read(port);
    if (observer != nullptr && port == portBase + 1) {
        observer->statusRead(value, d->now());
    }
    return value;
}
