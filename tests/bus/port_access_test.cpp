// SPDX-License-Identifier: GPL-3.0-or-later
#include "bus_fixture.h"

using PortAccessTest = BusFixture;

// The wait grows with the square of the delay: 10 gives 9 * 9 = 81 iterations. Delays below 2 must
// give none, so a negative delay may not be squared into a long wait.
TEST_F(PortAccessTest, BusWaitRunsDelayMinusOneSquaredTimes) {
    const struct {
        std::int32_t delay;
        std::uint64_t iterations;
    } rows[] = {{-7, 0}, {0, 0}, {1, 0}, {2, 1}, {3, 4}, {10, 81}};
    for (const auto& row : rows) {
        programmerState.busDelay = row.delay;
        const std::uint64_t before = BusWaitIterations();
        PortOut(kBase, 0xFC);
        EXPECT_EQ(BusWaitIterations() - before, row.iterations) << "busDelay " << row.delay;
    }
}

TEST_F(PortAccessTest, WritesOnlyInsideTheSixteenAddressWindowButAlwaysWaits) {
    // Bases of PCI cards sit above 0x7FFF; the window must not wrap there.
    for (const int base : {kBase, 0xD010, 0xFFF0}) {
        portBase = base;
        // The offset from the base must be taken at full width: base - 0x10000 has the same low 16
        // bits as the base and would pass if the address were cut to 16 bits.
        const struct {
            const char* name;
            int port;
            bool written;
        } rows[] = {
            {"base", base, true},          {"base+15", base + 15, true},
            {"base+16", base + 16, false}, {"below base", base - 1, false},
            {"far away", 0x278, false},    {"a 16-bit wrap of base", base - 0x10000, false}};
        for (const auto& row : rows) {
            port->log.clear();
            const std::uint64_t before = BusWaitIterations();
            PortOut(row.port, 0x5A);
            EXPECT_EQ(port->log.size(), row.written ? 1u : 0u) << row.name << " of " << base;
            // A dropped write costs the same 4 iterations as a real one, so the bus timing does
            // not depend on the window.
            EXPECT_EQ(BusWaitIterations() - before, 4u) << row.name << " of " << base;
        }
    }
}

TEST_F(PortAccessTest, WritesTheLowByteAndReadsWithoutWaiting) {
    PortOut(kBase, 0x1A5);
    statusAfter = 0x87;
    const std::uint64_t before = BusWaitIterations();
    EXPECT_EQ(PortIn(kBase + 1), 0x87);
    // Only writes wait; a poll of the status register adds no delay of its own.
    EXPECT_EQ(BusWaitIterations(), before);
    const std::vector<PortAccess> expected = {{PortAccess::Write, kBase, 0xA5},
                                              {PortAccess::Read, kBase + 1, 0x87}};
    EXPECT_EQ(port->log, expected);
}

TEST_F(PortAccessTest, WithNoPortChosenTheWindowIsZeroToFifteen) {
    portBase = 0;
    PortOut(15, 1);
    PortOut(16, 2);
    PortOut(kBase, 3);
    // Only the write to address 15 is left: 16 and 0x378 lie outside a window that starts at 0.
    EXPECT_EQ(port->writes(), std::vector<std::uint8_t>{1});
}
