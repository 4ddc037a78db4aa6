#pragma once
// A line on port 0x378 over the simulated adapter (pure virtual clock), the
// programmer state reset and the image allocated and filled with a pattern
// that a test can check is still there.

#include "bus/chip_types.h"
#include "bus/iic_line.h"
#include "bus/port_access.h"
#include "programmer/memory_image.h"
#include "programmer/programmer_state.h"
#include "sim/eeprom_24cxx.h"
#include "sim/plain_device.h"
#include "sim/simulated_port.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

inline Bytes Pattern(std::size_t size, unsigned seed) {
    Bytes bytes(size);
    std::uint32_t x = seed * 2654435761u + 1;
    for (auto& b : bytes) {
        x = x * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(x >> 16);
    }
    return bytes;
}

class SimulatedLine : public ::testing::Test {
protected:
    static constexpr std::int16_t kBase = 0x378;

    void SetUp() override {
        ResetProgrammerState();
        AllocateEepBuffer();
        StoreInImage(kImageBefore());
        portBase = kBase;
        FreshBus();
        line.emplace(kBase);
    }
    void TearDown() override {
        AttachPortDevice(nullptr);
        portBase = 0;
        ResetProgrammerState();
    }

    static const Bytes& kImageBefore() {
        static const Bytes image = Pattern(kImageSize, 99);
        return image;
    }
    static bool ImageUntouched() { return CopyFromImage(kImageSize) == kImageBefore(); }

    // A new adapter with nothing on its bus, for the next case of a table.
    void FreshBus() {
        auto device = std::make_unique<SimulatedPort>(kBase);
        port = device.get();
        AttachPortDevice(std::move(device));
    }

    I2cBus& bus() { return port->bus(); }
    Eeprom24cxx& AddChip(const char* type, std::uint8_t address = 0xA0,
                         const Bytes& contents = {}) {
        return bus().add<Eeprom24cxx>(*FindChipType(type), address, contents);
    }
    bool BusIdle() { return bus().scl() && bus().sda(); }

    SimulatedPort* port = nullptr;
    std::optional<IIC_line> line;
};
