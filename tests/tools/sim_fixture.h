#pragma once
// A line on port 0x378 over the simulated adapter, with the shared state reset;
// tests put chips and devices on its bus.

#include "bus/chip_types.h"
#include "bus/iic_line.h"
#include "bus/port_access.h"
#include "programmer/programmer_state.h"
#include "sim/eeprom_24cxx.h"
#include "sim/plain_device.h"
#include "sim/simulated_port.h"

#include <cstring>
#include <gtest/gtest.h>
#include <optional>

class SimFixture : public ::testing::Test {
protected:
    static constexpr std::int16_t kBase = 0x378;

    void SetUp() override {
        ResetProgrammerState();
        portBase = kBase;
        auto device = std::make_unique<SimulatedPort>(kBase);
        port = device.get();
        AttachPortDevice(std::move(device));
        line.emplace(kBase);
    }
    void TearDown() override {
        AttachPortDevice(nullptr);
        portBase = 0;
        ResetProgrammerState();
    }

    // A chip of that type at device byte 0xA0, its first bytes as given.
    Eeprom24cxx& AddChip(const char* type, std::vector<std::uint8_t> contents = {}) {
        return port->bus().add<Eeprom24cxx>(*FindChipType(type), std::uint8_t{0xA0}, contents);
    }
    // Lets the chip finish a write cycle before the next transaction.
    void WaitForWriteCycle() { port->wait(Eeprom24cxx::kWriteCycle); }

    void SetActiveAddress(const char* bits) {
        std::memset(programmerState.activeAddress, 0, sizeof programmerState.activeAddress);
        std::strcpy(programmerState.activeAddress, bits);
    }

    const I2cBus::Conditions& conditions() { return port->bus().conditions(); }

    SimulatedPort* port = nullptr;
    std::optional<IIC_line> line;
};
