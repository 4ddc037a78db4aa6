// SPDX-License-Identifier: GPL-3.0-or-later
// Faults injected into the simulated bus and chips, seen through the line.

#include "sim/eeprom_24cxx.h"
#include "sim_fixture.h"

class FaultTest : public SimFixture {
protected:
    void SetUp() override {
        SimFixture::SetUp();
        programmerState.eepPages = 1;
        chip = &bus().add<Eeprom24cxx>(kChipTypes[0], 0xA0);
    }
    Eeprom24cxx* chip = nullptr;
};

TEST_F(FaultTest, RemovedChipAnswersNothingFromThenOn) {
    ASSERT_TRUE(Probe(0xA0));
    bus().remove(*chip, port->now());
    EXPECT_FALSE(Probe(0xA0));
    std::int16_t value = -1;
    EXPECT_EQ(line->ReadEepromByte(0xA0, 0, value), LINE_ERROR);
    EXPECT_EQ(value, -1);
}

TEST_F(FaultTest, ChipRemovedWhileSendingLetsSdaGo) {
    chip->memory()[0] = 0x00;
    chip->memory()[1] = 0x00;
    line->Start();
    ASSERT_EQ(line->WriteByte(0xA1), LINE_OK);
    std::int16_t value = -1;
    line->ReadByte(value);
    EXPECT_EQ(value, 0x00);
    line->Ack();               // the chip now drives bit 7 of byte 1, a 0
    EXPECT_FALSE(bus().sda()); // (the master's ACK is still low too)
    PortOut(kBase, 0xFC);
    EXPECT_FALSE(bus().sda());
    bus().remove(*chip, port->now());
    EXPECT_TRUE(bus().sda());
    line->ReadByte(value);
    EXPECT_EQ(value, 0xFF);
}

// A stuck SDA is low for everybody: no START or STOP can be made, every byte
// looks acknowledged, every read gives zeros; letting go brings the bus back.
TEST_F(FaultTest, SdaHeldLowLooksLikeAcknowledgesEverywhere) {
    bus().holdSdaLow(true, port->now());
    const I2cBus::Conditions before = bus().conditions();
    EXPECT_TRUE(Probe(0x10));
    EXPECT_TRUE(Probe(0xEE));
    std::int16_t value = -1;
    EXPECT_EQ(line->ReadEepromByte(0xA0, 0, value), LINE_OK);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(bus().conditions().starts, before.starts);
    EXPECT_EQ(bus().conditions().repeatedStarts, before.repeatedStarts);

    bus().holdSdaLow(false, port->now()); // SCL is high after Stop(): that is a STOP
    EXPECT_FALSE(Probe(0x10));
    EXPECT_TRUE(Probe(0xA0));
}

TEST_F(FaultTest, NoAcknowledgeAfterSoManyBytes) {
    const struct {
        const char* name;
        std::uint64_t bytes;
        bool written;
    } rows[] = {
        {"none: not even the device byte", 0, false},
        {"device byte only", 1, false},
        {"device and address byte, not the data", 2, false},
        {"the whole write", 3, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        chip->failAcknowledgeAfter(row.bytes);
        EXPECT_EQ(line->WriteEepromByte(0xA0, 0x07, 0x42), row.written ? LINE_OK : LINE_ERROR);
        line->Stop(); // even a STOP now does not store a refused byte
        port->wait(Eeprom24cxx::kWriteCycle);
        EXPECT_EQ(chip->memory()[7], row.written ? 0x42 : 0xFF);
        EXPECT_FALSE(Probe(0xA0)) << "and nothing after";
    }
}

TEST_F(FaultTest, WriteCycleThatNeverEnds) {
    chip->neverEndWriteCycle();
    ASSERT_EQ(line->WriteEepromByte(0xA0, 0x07, 0x42), LINE_OK);
    port->wait(std::chrono::seconds(3600));
    EXPECT_FALSE(Probe(0xA0));
    EXPECT_FALSE(Probe(0xA1));
    EXPECT_EQ(chip->memory()[7], 0xFF);
}
