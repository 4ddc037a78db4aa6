#pragma once
// A line over the recording port, for the tools' bus actions. Expected register
// traffic is written as calls of the line's own operations (Reference), so a
// test names the conditions and bytes it expects instead of their writes.

#include "bus/iic_line.h"
#include "tests/bus/bus_fixture.h"

#include <functional>
#include <optional>

class LineFixture : public BusFixture {
protected:
    void SetUp() override {
        BusFixture::SetUp();
        line.emplace(kBase);
        port->log.clear();
    }

    // The port accesses that `ops` makes on a fresh record, with the status
    // answers reset; the recording so far is put back afterwards.
    std::vector<PortAccess> Reference(const std::function<void(IIC_line&)>& ops) {
        std::vector<PortAccess> saved;
        saved.swap(port->log);
        const std::size_t savedNext = std::exchange(next, 0);
        ops(*line);
        std::vector<PortAccess> made;
        made.swap(port->log);
        port->log = std::move(saved);
        next = savedNext;
        return made;
    }

    std::optional<IIC_line> line;
};
