// SPDX-License-Identifier: GPL-3.0-or-later
// The bus check on the simulated adapter, one row per fault, and its exact
// traffic on a recording port.

#include "bus/bus_check.h"
#include "bus_fixture.h"
#include "sim/simulated_adapter.h"
#include "tests/sim/sim_fixture.h"
#include "tests/support/test_bytes.h"

namespace {

const char* Name(BusFinding finding) {
    switch (finding) {
    case BusFinding::Idle:
        return "Idle";
    case BusFinding::Recovered:
        return "Recovered";
    case BusFinding::NoPort:
        return "NoPort";
    case BusFinding::NoAdapter:
        return "NoAdapter";
    case BusFinding::SdaHeldLow:
        return "SdaHeldLow";
    }
    return "?";
}

class BusCheckSim : public SimFixture {};

TEST_F(BusCheckSim, FindsEachFaultAndFreesAStuckChip) {
    const struct {
        const char* name;
        int stuckClocks; // SCL falls a stuck chip needs to let go of SDA
        bool shorted;
        AdapterFault adapter;
        BusFinding finding;
        int clocks;
    } rows[] = {
        {"free bus", 0, false, AdapterFault::None, BusFinding::Idle, 0},
        // The bus is idle (SCL high) before the check: its first SCL fall
        // is one of the stuck chip's clocks.
        {"chip let go by the probing's own clock", 1, false, AdapterFault::None, BusFinding::Idle,
         0},
        {"chip with one bit to send", 2, false, AdapterFault::None, BusFinding::Recovered, 1},
        {"chip with a whole byte to send", 9, false, AdapterFault::None, BusFinding::Recovered, 8},
        {"chip that needs all nine clocks", 10, false, AdapterFault::None, BusFinding::Recovered,
         9},
        {"chip beyond nine clocks", 11, false, AdapterFault::None, BusFinding::SdaHeldLow, 9},
        {"SDA shorted", 0, true, AdapterFault::None, BusFinding::SdaHeldLow, 9},
        {"no adapter", 0, false, AdapterFault::NoAdapter, BusFinding::NoAdapter, 0},
        {"no port", 0, false, AdapterFault::NoPort, BusFinding::NoPort, 0},
        {"no port, SDA shorted behind it", 0, true, AdapterFault::NoPort, BusFinding::NoPort, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FreshBus();
        AddChip("24C02");
        bus().holdSdaForClocks(row.stuckClocks, port->now());
        bus().holdSdaLow(row.shorted, port->now());
        port->setAdapterFault(row.adapter);
        const std::uint64_t starts = bus().conditions().starts;
        const BusCheck check = CheckBus(kBase);
        EXPECT_STREQ(Name(check.finding), Name(row.finding));
        EXPECT_EQ(check.clocks, row.clocks);
        EXPECT_EQ(bus().conditions().starts, starts) << "SCL stays low while SDA moves";
        if (check.usable()) {
            EXPECT_TRUE(bus().scl() && bus().sda()) << "the bus is left idle";
            EXPECT_TRUE(Probe(0xA0)) << "the chip answers after the check";
        }
    }
}

TEST_F(BusCheckSim, NoDeviceAtAllIsNoPort) {
    AttachPortDevice(nullptr);
    EXPECT_EQ(CheckBus(kBase).finding, BusFinding::NoPort);
}

// Each --simulate fault shows as its finding; a chip given with it still
// answers once the bus is usable.
TEST_F(BusCheckSim, SimulateFaultsShowAsTheirFinding) {
    const struct {
        const char* list;
        BusFinding finding;
    } rows[] = {
        {"24c16", BusFinding::Idle},
        {"24c16,hold-sda", BusFinding::Recovered},
        {"short-sda,24c16", BusFinding::SdaHeldLow},
        {"24c16,no-adapter", BusFinding::NoAdapter},
        {"24c16,No-Port", BusFinding::NoPort},
        {"no-adapter,no-port", BusFinding::NoPort},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.list);
        const SimulateParsing parsed = ParseSimulateOption(row.list);
        ASSERT_TRUE(parsed) << parsed.error;
        auto built = BuildSimulatedPort(*parsed.setup, kBase, SimClock::Virtual);
        port = built.get();
        AttachPortDevice(std::move(built));
        const BusCheck check = CheckBus(kBase);
        EXPECT_STREQ(Name(check.finding), Name(row.finding));
        if (row.finding == BusFinding::Recovered) {
            // The probing's first SCL fall, from the idle bus, is one.
            EXPECT_EQ(check.clocks, kStuckChipClocks - 1);
        }
        if (check.usable()) {
            line.emplace(kBase);
            EXPECT_TRUE(Probe(0xAE));
        }
    }
}

class BusCheckTraffic : public BusFixture {};

TEST_F(BusCheckTraffic, ProbesWithSclLowThenStops) {
    // The data register reads back the last value written; SDA follows it.
    RecordingPort* recorder = nullptr;
    auto device = std::make_unique<RecordingPort>([&recorder](int address) -> std::uint8_t {
        const std::uint8_t latch = recorder->writes().back();
        return address == kBase ? latch : (latch & 1) != 0 ? kAck : 0;
    });
    recorder = device.get();
    AttachPortDevice(std::move(device));
    const BusCheck check = CheckBus(kBase);
    EXPECT_EQ(check.finding, BusFinding::Idle);
    using A = PortAccess;
    const int data = kBase, status = kBase + 1;
    const std::vector<PortAccess> expected = {
        {A::Write, data, 0xFC}, {A::Read, data, 0xFC},  {A::Read, status, 0x00}, // released
        {A::Write, data, 0xFD}, {A::Read, data, 0xFD},  {A::Read, status, kAck}, // driven low
        {A::Write, data, 0xFC}, {A::Read, data, 0xFC},  {A::Read, status, 0x00}, // released
        {A::Write, data, 0xFD}, {A::Write, data, 0xFF}, {A::Write, data, 0xFE},  // STOP
    };
    EXPECT_EQ(recorder->log, expected);
}

} // namespace
