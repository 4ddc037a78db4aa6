// SPDX-License-Identifier: GPL-3.0-or-later
#include "line_fixture.h"
#include "programmer/type_selection.h"
#include "state/programmer_state.h"
#include "tools/packet_ops.h"

#include <cstring>

namespace {

// A chip of that many blocks, as a scan leaves it.
ProgrammerState Blocks(std::int16_t pages) {
    ProgrammerState state;
    state.eepPages = pages;
    return state;
}

// The name must be one that FindChipType knows, because its result is dereferenced directly.
ProgrammerState Chosen(const char* type) {
    ProgrammerState state;
    ChooseChipType(state, *FindChipType(type), 0xA0);
    return state;
}

} // namespace

// The last address is the number of blocks times 256, less 1: 255 for one block and 65535 for 256.
// A 24C01 chosen by name ends at 127 instead.
TEST(PacketOps, AddressStepsWrapInsideTheSelectedChip) {
    const struct {
        const char* name;
        ProgrammerState state;
        const char* typed;
        // Up goes to 0 from the last address or anything above it, and Down goes to the last
        // address from 0 or anything below it. Other values move by one even when out of range, so
        // 300 steps down to 299 and -5 up to -4.
        AddressStep step;
        const char* shown;
    } rows[] = {
        {"one block: << at 0 wraps to 255", Blocks(1), "0", AddressStep::Down, "255"},
        {"one block: >> at 255 wraps to 0", Blocks(1), "255", AddressStep::Up, "0"},
        {"one block: >> inside", Blocks(1), "7", AddressStep::Up, "8"},
        {"one block: << from above last just steps", Blocks(1), "300", AddressStep::Down, "299"},
        {"one block: >> from above last wraps", Blocks(1), "300", AddressStep::Up, "0"},
        {"one block: >> from negative just steps", Blocks(1), "-5", AddressStep::Up, "-4"},
        {"one block: << from negative wraps", Blocks(1), "-5", AddressStep::Down, "255"},
        {"256 blocks: >> at 65535 wraps to 0", Blocks(256), "65535", AddressStep::Up, "0"},
        {"256 blocks: << at 0 wraps to 65535", Blocks(256), "0", AddressStep::Down, "65535"},
        {"256 blocks: empty field is 0", Blocks(256), "", AddressStep::Up, "1"},
        {"a 24C01 by name: >> at 127 wraps to 0", Chosen("24C01"), "127", AddressStep::Up, "0"},
        {"a 24C01 by name: << at 0 wraps to 127", Chosen("24C01"), "0", AddressStep::Down, "127"},
        {"no chip: << at 0 gives -1", Blocks(0), "0", AddressStep::Down, "-1"},
        {"no chip: >> from 0 gives 0", Blocks(0), "0", AddressStep::Up, "0"},
        {"no chip: >> from 99999 gives 0", Blocks(0), "99999", AddressStep::Up, "0"},
        {"no chip: >> from -3 steps", Blocks(0), "-3", AddressStep::Up, "-2"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(SteppedAddressText(row.typed, row.step, row.state), row.shown) << row.name;
    }
    // Without a chip, 0 * 256 - 1 gives -1. This is why the no-chip rows step down from 0 to -1,
    // and why stepping up from 0 lands on 0 again.
    EXPECT_EQ(LastByteAddress(Blocks(0)), -1);
    // The wrap has to be decided before the step is calculated, since INT32_MIN - 1 and INT32_MAX
    // + 1 overflow, which is undefined for signed integers.
    EXPECT_EQ(StepAddress(INT32_MIN, AddressStep::Down, 255), 255);
    EXPECT_EQ(StepAddress(INT32_MAX, AddressStep::Up, 255), 0);
}

class PacketOpsTest : public LineFixture {
protected:
    void SetUp() override {
        // The base set-up runs first; the single block is then added to the state so that tests
        // start with a chip present.
        LineFixture::SetUp();
        programmerState.eepPages = 1;
    }
};

// Expects the packet functions to cause the same port accesses as calling ReadEepromByte or
// WriteEepromByte directly with the row's device and address.
TEST_F(PacketOpsTest, TheDeviceByteAndTheAddressReachTheTransaction) {
    const struct {
        const char* name;
        // Read as binary digits to form the device byte: 10100110 becomes 0xA6, while an empty
        // string becomes 0xFF.
        const char* active;
        std::int16_t pages;
        const char* typed;
        // The address travels as a signed 16-bit value. 65537 - 65536 leaves 1, and -1 has the
        // same bits as 65535.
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
        // Clears the whole array first, so no digits of the previous row remain behind a shorter
        // string.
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
        // Removes the read's accesses, so that the next comparison sees the write alone.
        port->log.clear();
        // An empty optional means the write succeeded. The value 300 is passed to the line whole,
        // as the expected call below shows, and is not reduced here.
        EXPECT_EQ(WritePacketByte(*line, programmerState.activeAddress, row.typed, "300"),
                  std::nullopt)
            << row.name;
        EXPECT_EQ(port->log,
                  Accesses(StatusAnswers(),
                           [&](IIC_line& l) { l.WriteEepromByte(row.device, row.address, 300); }))
            << row.name;
    }
}

// Failure comes back as text to display: "ERR" takes the place of the value read, and for a write
// it takes the place of the empty optional.
TEST_F(PacketOpsTest, AFailedTransactionShowsErr) {
    statusAfter = 0x00; // nobody acknowledges
    std::strcpy(programmerState.activeAddress, "10100000");
    EXPECT_EQ(ReadPacketByte(*line, programmerState.activeAddress, "5"), "ERR");
    EXPECT_EQ(WritePacketByte(*line, programmerState.activeAddress, "5", "1"), "ERR");
}
