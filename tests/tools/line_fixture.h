// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A line over the recording port, for the tools' bus actions. Expected register
// traffic is written as calls of the line's own operations (Accesses), so a
// test names the conditions and bytes it expects instead of their writes.

#include "bus/iic_line.h"
#include "tests/bus/bus_fixture.h"
#include "tests/support/recorded_line.h"

#include <optional>

class LineFixture : public BusFixture {
protected:
    void SetUp() override {
        BusFixture::SetUp();
        line.emplace(kBase);
        port->log.clear();
    }

    // The fixture's status answers from the first, for the expected traffic.
    RecordingPort::Answer StatusAnswers() const { return StatusInTurn(statusReads, statusAfter); }

    std::optional<IIC_line> line;
};
