// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A line on port 0x378 over a recording device, with the shared state reset.

#include "bus/port_access.h"
#include "state/programmer_state.h"
#include "tests/support/recording_port.h"

#include <gtest/gtest.h>

class BusFixture : public ::testing::Test {
protected:
    static constexpr int kBase = 0x378;

    void SetUp() override {
        ResetProgrammerState();
        portBase = kBase;
        auto device = std::make_unique<RecordingPort>([this](int) { return status(); });
        port = device.get();
        AttachPortDevice(std::move(device));
    }
    void TearDown() override {
        AttachPortDevice(nullptr);
        portBase = 0;
        ResetProgrammerState();
    }

    // Answers the status reads from `statusReads` in order, then `statusAfter`.
    std::uint8_t status() {
        if (next < statusReads.size()) {
            return statusReads[next++];
        }
        return statusAfter;
    }

    RecordingPort* port = nullptr;
    std::vector<std::uint8_t> statusReads;
    std::uint8_t statusAfter = 0x00; // SDA high: nobody acknowledges
    std::size_t next = 0;
};

inline constexpr std::uint8_t kAck = 0x80; // status bit 7: SDA held low
