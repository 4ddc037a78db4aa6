// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The simulator tests' line on port 0x378, with the image allocated and filled
// with a pattern that a test can check is still there.

#include "sim/plain_device.h"
#include "tests/programmer/patterned_image.h"
#include "tests/sim/sim_fixture.h"

class SimulatedLine : public SimFixture {
protected:
    void SetUp() override {
        SimFixture::SetUp();
        ResetMemoryImage();
        FillImageWithPattern();
    }
    void TearDown() override {
        ResetMemoryImage();
        SimFixture::TearDown();
    }

    bool BusIdle() { return bus().scl() && bus().sda(); }
};
