// SPDX-License-Identifier: GPL-3.0-or-later
#include "line_fixture.h"
#include "tools/packet_ops.h"

#include <cstring>

TEST(PacketOps, AddressStepsWrapInsideTheSelectedChip) {
    const struct {
        const char* name;
        std::int16_t pages;
        const char* typed;
        AddressStep step;
        const char* shown;
    } rows[] = {
        {"one block: << at 0 wraps to 255", 1, "0", AddressStep::Down, "255"},
        {"one block: >> at 255 wraps to 0", 1, "255", AddressStep::Up, "0"},
        {"one block: >> inside", 1, "7", AddressStep::Up, "8"},
        {"one block: << from above last just steps", 1, "300", AddressStep::Down, "299"},
        {"one block: >> from above last wraps", 1, "300", AddressStep::Up, "0"},
        {"one block: >> from negative just steps", 1, "-5", AddressStep::Up, "-4"},
        {"one block: << from negative wraps", 1, "-5", AddressStep::Down, "255"},
        {"256 blocks: >> at 65535 wraps to 0", 256, "65535", AddressStep::Up, "0"},
        {"256 blocks: << at 0 wraps to 65535", 256, "0", AddressStep::Down, "65535"},
        {"256 blocks: empty field is 0", 256, "", AddressStep::Up, "1"},
        {"no chip: << at 0 gives -1", 0, "0", AddressStep::Down, "-1"},
        {"no chip: >> from 0 gives 0", 0, "0", AddressStep::Up, "0"},
        {"no chip: >> from 99999 gives 0", 0, "99999", AddressStep::Up, "0"},
        {"no chip: >> from -3 steps", 0, "-3", AddressStep::Up, "-2"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(SteppedAddressText(row.typed, row.step, row.pages), row.shown) << row.name;
    }
    EXPECT_EQ(LastByteAddress(0), -1);
    EXPECT_EQ(StepAddress(INT32_MIN, AddressStep::Down, 255), 255);
    EXPECT_EQ(StepAddress(INT32_MAX, AddressStep::Up, 255), 0);
}

class PacketOpsTest : public LineFixture {
protected:
    void SetUp() override {
        LineFixture::SetUp();
        programmerState.eepPages = 1;
    }
};

TEST_F(PacketOpsTest, TheDeviceByteAndTheAddressReachTheTransaction) {
    const struct {
        const char* name;
        const char* active;
        std::int16_t pages;
        const char* typed;
        std::int16_t device, address;
    } rows[] = {
        {"24C02 at 10100000", "10100000", 1, "18", 0xA0, 18},
        {"empty active address is 255", "", 1, "0", 0xFF, 0},
        {"empty address field is 0", "10100110", 8, "", 0xA6, 0},
        {"above 65535: its low 16 bits", "10100000", 256, "65537", 0xA0, 1},
        {"-1 is 65535", "10100000", 256, "-1", 0xA0, -1},
    };
    statusAfter = kAck;
    for (const auto& row : rows) {
        std::memset(programmerState.activeAddress, 0, sizeof programmerState.activeAddress);
        std::strcpy(programmerState.activeAddress, row.active);
        programmerState.eepPages = row.pages;
        port->log.clear();
        EXPECT_EQ(ReadPacketByte(*line, programmerState.activeAddress, row.typed), "0")
            << row.name; // SDA held low by the acknowledging status: every bit reads 0
        EXPECT_EQ(port->log, Accesses(StatusAnswers(),
                                      [&](IIC_line& l) {
                                          std::int16_t v = 0;
                                          l.ReadEepromByte(row.device, row.address, v);
                                      }))
            << row.name;
        port->log.clear();
        EXPECT_EQ(WritePacketByte(*line, programmerState.activeAddress, row.typed, "300"),
                  std::nullopt)
            << row.name;
        EXPECT_EQ(port->log,
                  Accesses(StatusAnswers(),
                           [&](IIC_line& l) { l.WriteEepromByte(row.device, row.address, 300); }))
            << row.name;
    }
}

TEST_F(PacketOpsTest, AFailedTransactionShowsErr) {
    statusAfter = 0x00; // nobody acknowledges
    std::strcpy(programmerState.activeAddress, "10100000");
    EXPECT_EQ(ReadPacketByte(*line, programmerState.activeAddress, "5"), "ERR");
    EXPECT_EQ(WritePacketByte(*line, programmerState.activeAddress, "5", "1"), "ERR");
}
