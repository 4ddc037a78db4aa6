// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/i2c_bus.h"
#include "sim/plain_device.h"
#include "sim_fixture.h"

#include <cstdio>
#include <string>

namespace {

// A slave that acknowledges everything for its address and writes down what
// the bus hands it, one word per call: "A0" address, "w10" write, "r" read,
// "stop" / "abort" end.
class RecordingDevice : public I2cDevice {
public:
    explicit RecordingDevice(std::uint8_t address, std::vector<std::uint8_t> sends = {0x5A})
        : address_(address), sends_(std::move(sends)) {}

    bool address(std::uint8_t b, SimTime) override {
        if ((b & 0xFE) != address_) {
            return false;
        }
        log.push_back(Hex("", b));
        return true;
    }
    bool write(std::uint8_t b, SimTime) override {
        log.push_back(Hex("w", b));
        return true;
    }
    std::uint8_t read(SimTime) override {
        log.push_back("r");
        return sends_[reads_++ % sends_.size()];
    }
    void end(I2cEnding how, SimTime) override {
        log.push_back(how == I2cEnding::Stop ? "stop" : "abort");
    }

    std::vector<std::string> log;

private:
    static std::string Hex(const char* prefix, std::uint8_t b) {
        char text[8];
        std::snprintf(text, sizeof text, "%s%02X", prefix, b);
        return text;
    }
    std::uint8_t address_;
    std::vector<std::uint8_t> sends_;
    std::size_t reads_ = 0;
};

using Words = std::vector<std::string>;

} // namespace

class I2cBusTest : public SimFixture {
protected:
    void SetUp() override {
        SimFixture::SetUp();
        device = &bus().add<RecordingDevice>(0xA0, std::vector<std::uint8_t>{0x5A, 0xC3});
    }
    std::int16_t ReadOne() {
        std::int16_t value = -1;
        line->ReadByte(value);
        return value;
    }
    RecordingDevice* device = nullptr;
};

TEST_F(I2cBusTest, DecodesConditionsAndBytesOfTheLinesOperations) {
    const struct {
        const char* name;
        void (*run)(IIC_line&);
        Words words;
        I2cBus::Conditions conditions; // starts, repeated starts, stops
    } rows[] = {
        {"START, write, STOP",
         [](IIC_line& l) {
             l.Start();
             l.WriteByte(0xA0);
             l.WriteByte(0x10);
             l.Stop();
         },
         {"A0", "w10", "stop"},
         {1, 0, 1}},
        {"repeated START between write and read",
         [](IIC_line& l) {
             l.Start();
             l.WriteByte(0xA0);
             l.WriteByte(0x10);
             l.RepeatedStart();
             l.WriteByte(0xA1);
             std::int16_t v;
             l.ReadByte(v);
             l.Stop();
         },
         {"A0", "w10", "abort", "A1", "r", "abort"},
         {1, 1, 1}},
        // After a byte SCL is low and SDA released; Start() raises SCL and
        // pulls SDA low in one write. SCL first makes it a repeated START.
        {"Start() right after a byte written",
         [](IIC_line& l) {
             l.Start();
             l.WriteByte(0xA0);
             l.Start();
             l.WriteByte(0xA0);
         },
         {"A0", "abort", "A0"},
         {1, 1, 0}},
        // Start() after a byte read: SCL rising first clocks a NACK, then
        // SDA falls: repeated START, and no second byte is asked for.
        {"Start() right after a byte read",
         [](IIC_line& l) {
             l.Start();
             l.WriteByte(0xA1);
             std::int16_t v;
             l.ReadByte(v);
             l.Start();
             l.WriteByte(0xA0);
         },
         {"A1", "r", "abort", "A0"},
         {1, 1, 0}},
        {"master ACKs ask for the next byte, STOP ends the read",
         [](IIC_line& l) {
             l.Start();
             l.WriteByte(0xA1);
             std::int16_t v;
             l.ReadByte(v);
             l.Ack();
             l.ReadByte(v);
             l.Ack();
             l.ReadByte(v);
             l.Stop();
         },
         {"A1", "r", "r", "r", "abort"},
         {1, 0, 1}},
        {"STOP without any byte", [](IIC_line& l) { l.Stop(); }, {}, {0, 0, 1}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        row.run(*line);
        EXPECT_EQ(device->log, row.words);
        const I2cBus::Conditions& c = bus().conditions();
        EXPECT_EQ(c.starts, row.conditions.starts);
        EXPECT_EQ(c.repeatedStarts, row.conditions.repeatedStarts);
        // The constructor's STOP counts too.
        EXPECT_EQ(c.stops, row.conditions.stops + 1);
    }
}

// The same register values, applied the other way round, are no START: with
// SDA first it falls while SCL is still low (a data change), and SCL rising
// then clocks a bit.
TEST_F(I2cBusTest, SclChangesBeforeSdaWhenOneWriteChangesBoth) {
    line->Start();
    line->WriteByte(0xA0); // SCL low, SDA released
    const auto before = bus().conditions().repeatedStarts;
    bus().setMasterSda(false, port->now());
    bus().setScl(true, port->now());
    EXPECT_EQ(bus().conditions().repeatedStarts, before);

    line->Stop();
    line->Start();
    line->WriteByte(0xA0);
    PortOut(kBase, 0xFF); // the same change through the adapter
    EXPECT_EQ(bus().conditions().repeatedStarts, before + 1);
}

TEST_F(I2cBusTest, SlaveBitsReachTheMasterAndItsNackEndsTheRead) {
    line->Start();
    ASSERT_EQ(line->WriteByte(0xA1), LINE_OK);
    EXPECT_EQ(ReadOne(), 0x5A);
    line->Ack();
    EXPECT_EQ(ReadOne(), 0xC3);
    // NACK clock: SDA released while SCL pulses.
    PortOut(kBase, 0xFC);
    PortOut(kBase, 0xFE);
    PortOut(kBase, 0xFC);
    EXPECT_EQ(ReadOne(), 0xFF); // nobody drives SDA any more
    line->Stop();
    EXPECT_EQ(device->log, (Words{"A1", "r", "r", "stop"}));
}

TEST_F(I2cBusTest, SdaIsTheWiredAndOfAllDrivers) {
    // A second device at the same address: both send, zeros win.
    bus().add<RecordingDevice>(0xA0, std::vector<std::uint8_t>{0x0F});
    line->Start();
    ASSERT_EQ(line->WriteByte(0xA1), LINE_OK);
    EXPECT_EQ(ReadOne(), 0x5A & 0x0F);
    line->Stop();

    // The master pulling low wins over released slaves, and status bit 7
    // shows the bus level, not the master's output.
    PortOut(kBase, 0xFD);
    EXPECT_FALSE(bus().sda());
    EXPECT_EQ(PortIn(kBase + 1), 0x80);
    PortOut(kBase, 0xFC);
    EXPECT_EQ(PortIn(kBase + 1), 0x00);
}

TEST_F(I2cBusTest, PlainDeviceAcknowledgesOnlyItsAddress) {
    bus().add<PlainDevice>(0x90);
    EXPECT_TRUE(Probe(0x90));
    EXPECT_TRUE(Probe(0x91));
    EXPECT_FALSE(Probe(0x92));
    EXPECT_FALSE(Send({0x90, 0x00}));
    EXPECT_EQ(Read({}, 0x91, 2), (std::vector<int>{0xFF, 0xFF}));
}
