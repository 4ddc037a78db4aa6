// SPDX-License-Identifier: GPL-3.0-or-later
#include "bus/iic_line.h"
#include "bus_fixture.h"
#include "tests/support/test_bytes.h"

// The data-register writes of one data bit.
static Bytes Bit(int b) {
    // Bit 1 of the register is the clock and a set bit 0 pulls SDA low, so data is set up with the
    // clock low, held while it is high, and a one is sent with bit 0 clear.
    return b ? Bytes{0xFC, 0xFE, 0xFC} : Bytes{0xFD, 0xFF, 0xFD};
}

// The left side is taken by value, so appending changes a copy and a chain of Bit calls can be
// built from temporaries.
static Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class IicLineTest : public BusFixture {
protected:
    void SetUp() override {
        BusFixture::SetUp();
        // The constructor already writes to the port, so the base SetUp must have attached the
        // device and set portBase first. Clearing the log afterwards keeps those writes out of
        // each test.
        line.emplace(kBase);
        port->log.clear();
    }
    std::optional<IIC_line> line;
};

TEST_F(IicLineTest, ConstructorLeavesTheBusIdleThroughAStop) {
    port->log.clear();
    IIC_line fresh(kBase);
    // After the clock is brought low, SDA goes low, the clock rises, and SDA rises while the clock
    // is high, which is the STOP condition.
    EXPECT_EQ(port->writes(), (Bytes{0xFC, 0xFD, 0xFF, 0xFE}));
    EXPECT_EQ(port->reads(), 0u);
}

TEST_F(IicLineTest, ConditionSequences) {
    // START is SDA falling while the clock is high, 0xFF after the idle 0xFE. The repeated form
    // first releases SDA with the clock low, because after a byte the clock is low and SDA must be
    // high before it can fall.
    const struct {
        const char* name;
        void (IIC_line::*op)();
        Bytes writes;
    } rows[] = {
        {"Start", &IIC_line::Start, {0xFF, 0xFD}},
        {"RepeatedStart", &IIC_line::RepeatedStart, {0xFC, 0xFE, 0xFF, 0xFD}},
        {"Ack", &IIC_line::Ack, {0xFD, 0xFF, 0xFD}},
        {"Stop", &IIC_line::Stop, {0xFD, 0xFF, 0xFE}},
    };
    for (const auto& row : rows) {
        port->log.clear();
        ((*line).*row.op)();
        EXPECT_EQ(port->writes(), row.writes) << row.name;
        EXPECT_EQ(port->reads(), 0u) << row.name;
    }
}

TEST_F(IicLineTest, WriteByteSendsLowEightBitsMsbFirstThenTheAcknowledgeClock) {
    statusReads = {kAck};
    EXPECT_EQ(line->WriteByte(0x1A5), LINE_OK); // 0xA5 = 10100101
    const Bytes expected = Bit(1) + Bit(0) + Bit(1) + Bit(0) + Bit(0) + Bit(1) + Bit(0) + Bit(1) +
                           Bytes{0xFC, 0xFE} + Bytes{0xFC};
    EXPECT_EQ(port->writes(), expected);
    // The poll reads the status register between the ack clock's rise and fall.
    ASSERT_EQ(port->log.size(), expected.size() + 1);
    // Eight bits take writes 0 to 23, the acknowledge clock's low and high are 24 and 25, so the
    // poll is entry 26.
    EXPECT_EQ(port->log[26], (PortAccess{PortAccess::Read, kBase + 1, kAck}));
}

TEST_F(IicLineTest, ALineAboveBase7FFFWritesItsDataAndReadsItsStatusRegister) {
    // portBase must move together with the line, since writes outside its window are dropped.
    portBase = 0xD010;
    port->log.clear();
    IIC_line high(0xD010);
    statusReads = {kAck};
    EXPECT_EQ(high.port(), 0xD010);
    EXPECT_EQ(high.WriteByte(0x00), LINE_OK);
    // Four writes from the constructor, 27 for the byte (9 clocks of 3 writes) and one status
    // read.
    ASSERT_EQ(port->log.size(), 4u + 27u + 1u);
    for (const PortAccess& a : port->log) {
        EXPECT_EQ(a.address, a.kind == PortAccess::Write ? 0xD010 : 0xD011);
    }
}

TEST_F(IicLineTest, AcknowledgePollCounts) {
    const struct {
        const char* name;
        // An acknowledge counts only within the first delay reads, yet without one the poll makes
        // delay + 1 reads. With delay 3 a fourth read that finds SDA low still ends in LINE_ERROR.
        std::int32_t delay;
        Bytes status; // answers to successive reads; then SDA high
        std::int16_t result;
        std::size_t reads;
    } rows[] = {
        {"ack on first read", 3, {kAck}, LINE_OK, 1},
        {"ack on third read", 3, {0, 0, kAck}, LINE_OK, 3},
        {"no slave, delay 3", 3, {}, LINE_ERROR, 4},
        {"ack only on read delay+1", 3, {0, 0, 0, kAck}, LINE_ERROR, 4},
        {"no slave, delay 1", 1, {}, LINE_ERROR, 2},
        {"delay 1, ack at once", 1, {kAck}, LINE_OK, 1},
        {"delay 0 ignores the ack", 0, {kAck}, LINE_ERROR, 1},
        {"negative delay ignores the ack", -4, {kAck}, LINE_ERROR, 1},
    };
    for (const auto& row : rows) {
        programmerState.busDelay = row.delay;
        statusReads = row.status;
        // Starts the row's answers from the first one; otherwise the index would carry on from the
        // row before.
        next = 0;
        port->log.clear();
        EXPECT_EQ(line->WriteByte(0x00), row.result) << row.name;
        EXPECT_EQ(port->reads(), row.reads) << row.name;
        EXPECT_EQ(port->writes().back(), 0xFC) << row.name; // SCL low, SDA released
    }
}

TEST_F(IicLineTest, ReadByteClocksEightBitsWithoutAcknowledge) {
    const struct {
        const char* name;
        Bytes status;
        std::int16_t value;
    } rows[] = {
        {"SDA held low", Bytes(8, kAck), 0},
        {"SDA released", Bytes(8, 0x00), 255},
        {"0xA0", {0, kAck, 0, kAck, kAck, kAck, kAck, kAck}, 0xA0},
        {"other status bits ignored", Bytes(8, 0x7F), 255},
    };
    for (const auto& row : rows) {
        statusReads = row.status;
        next = 0;
        port->log.clear();
        std::int16_t value = -1;
        EXPECT_EQ(line->ReadByte(value), LINE_OK) << row.name;
        EXPECT_EQ(value, row.value) << row.name;
        // The first write releases SDA so that the chip can drive it. Eight clocks follow and no
        // ninth, so acknowledging is left to the caller.
        Bytes expected{0xFC};
        for (int i = 0; i < 8; ++i) {
            expected = expected + Bytes{0xFE, 0xFC};
        }
        EXPECT_EQ(port->writes(), expected) << row.name;
        EXPECT_EQ(port->reads(), 8u) << row.name;
    }
}

TEST_F(IicLineTest, LineBuiltForAnotherPortWritesNothingButStillWaits) {
    IIC_line stale(0x278);
    port->log.clear();
    const std::uint64_t before = BusWaitIterations();
    stale.Stop();
    EXPECT_TRUE(port->writes().empty());
    // Stop makes three writes, and each waits (3 - 1) squared = 4 iterations at the delay the
    // reset leaves, even when nothing reaches the device.
    EXPECT_EQ(BusWaitIterations() - before, 3u * 4u);
}
