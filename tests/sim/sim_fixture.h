// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The line on port 0x378 over a simulated adapter with the pure virtual
// clock, the shared state reset; tests put chips and devices on its bus. Plus
// the few bus phrases the tests repeat.

#include "bus/chip_types.h"
#include "bus/iic_line.h"
#include "bus/port_access.h"
#include "sim/eeprom_24cxx.h"
#include "sim/simulated_port.h"
#include "state/programmer_state.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

class SimFixture : public ::testing::Test {
protected:
    static constexpr int kBase = 0x378;

    void SetUp() override {
        ResetProgrammerState();
        portBase = kBase;
        FreshBus();
    }
    void TearDown() override {
        AttachPortDevice(nullptr);
        portBase = 0;
        ResetProgrammerState();
    }

    // A new adapter with nothing on its bus and a new line on it, for the
    // next row of a table: the line's idle sequence reaches the new adapter.
    void FreshBus() {
        auto device = std::make_unique<SimulatedPort>(kBase);
        port = device.get();
        AttachPortDevice(std::move(device));
        line.emplace(kBase);
    }

    I2cBus& bus() { return port->bus(); }

    // A chip of that type at device byte 0xA0, its first bytes as given.
    Eeprom24cxx& AddChip(const char* type, std::vector<std::uint8_t> contents = {}) {
        return AddChipAt(type, 0xA0, std::move(contents));
    }
    // The same at another device byte (write form).
    Eeprom24cxx& AddChipAt(const char* type, std::uint8_t address,
                           std::vector<std::uint8_t> contents = {}) {
        return bus().add<Eeprom24cxx>(*FindChipType(type), address, contents);
    }
    // Lets the chip finish a write cycle before the next transaction.
    void WaitForWriteCycle() { port->wait(Eeprom24cxx::kWriteCycle); }

    static void SetActiveAddress(const char* bits) {
        StoreActiveAddress(programmerState.activeAddress, bits);
    }

    // START, the device byte, STOP: does anything answer it?
    bool Probe(int deviceByte) {
        line->Start();
        const bool answered = line->WriteByte(static_cast<std::int16_t>(deviceByte)) == LINE_OK;
        line->Stop();
        return answered;
    }

    // START, the bytes, STOP; stops at the first byte not acknowledged
    // (without a STOP, as the line's own transactions do).
    bool Send(const std::vector<int>& bytes) {
        line->Start();
        for (int b : bytes) {
            if (line->WriteByte(static_cast<std::int16_t>(b)) != LINE_OK) {
                return false;
            }
        }
        line->Stop();
        return true;
    }

    // START, the bytes written (if any), repeated START, the read form, then
    // n bytes acknowledged by the master except the last, STOP.
    std::vector<int> Read(const std::vector<int>& written, int readForm, int n) {
        line->Start();
        for (int b : written) {
            line->WriteByte(static_cast<std::int16_t>(b));
        }
        if (!written.empty()) {
            line->RepeatedStart();
        }
        line->WriteByte(static_cast<std::int16_t>(readForm));
        std::vector<int> out;
        for (int i = 0; i < n; ++i) {
            std::int16_t value = 0;
            line->ReadByte(value);
            out.push_back(value);
            if (i + 1 < n) {
                line->Ack();
            }
        }
        line->Stop();
        return out;
    }

    SimulatedPort* port = nullptr;
    std::optional<IIC_line> line;
};
