#pragma once
// The line on port 0x378 over a simulated adapter with the pure virtual
// clock, the shared state reset; plus the few bus phrases the tests repeat.

#include "bus/iic_line.h"
#include "bus/port_access.h"
#include "programmer/programmer_state.h"
#include "sim/simulated_port.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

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

    I2cBus& bus() { return port->bus(); }

    // START, the device byte, STOP: does anything answer it?
    bool Probe(int deviceByte) {
        line->Start();
        const bool answered = line->WriteByte(static_cast<std::int16_t>(deviceByte)) == LINE_OK;
        line->Stop();
        return answered;
    }

    // START, the bytes, STOP; stops at the first byte not acknowledged
    // (without a STOP, as the line's own transactions do).
    bool Send(std::initializer_list<int> bytes) {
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
    std::vector<int> Read(std::initializer_list<int> written, int readForm, int n) {
        line->Start();
        for (int b : written) {
            line->WriteByte(static_cast<std::int16_t>(b));
        }
        if (written.size() > 0) {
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
