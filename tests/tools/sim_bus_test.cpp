// The bus tools' actions against simulated chips: what a person at the dialogs
// sees when a 24C02, a 24C512 or another device sits on the bus.

#include "sim_fixture.h"
#include "tools/bus_log.h"
#include "tools/packet_list.h"
#include "tools/packet_ops.h"

#include <cstring>

class SimBusTest : public SimFixture {
protected:
    void SetActiveAddress(const char* bits) { std::strcpy(programmerState.activeAddress, bits); }
};

TEST_F(SimBusTest, HandDrivenRandomReadGivesTheExampleLog) {
    AddChip("24C02", {17, 18});
    std::string log;
    LogCondition(*line, BusCondition::Start, log);
    SendTypedByte(*line, "160", log);
    SendTypedByte(*line, "0", log);
    LogCondition(*line, BusCondition::RepeatedStart, log);
    SendTypedByte(*line, "161", log);
    EXPECT_EQ(ReceiveLoggedByte(*line, log), 17);
    LogCondition(*line, BusCondition::Ack, log);
    EXPECT_EQ(ReceiveLoggedByte(*line, log), 18);
    LogCondition(*line, BusCondition::Stop, log);
    EXPECT_EQ(log, "|-START->#160->#0->RSTART->#161->*17->ACK->*18->STOP-|");
}

TEST_F(SimBusTest, UnansweredByteLogsErrorAndTheNextAnsweredOneLogsNormally) {
    std::string log;
    LogCondition(*line, BusCondition::Start, log);
    EXPECT_EQ(SendTypedByte(*line, "160", log).kind, SendResult::NotAcknowledged);
    EXPECT_EQ(log, "|-START->ERROR");

    port->bus().add<PlainDevice>(std::uint8_t{0x40});
    LogCondition(*line, BusCondition::Stop, log);
    LogCondition(*line, BusCondition::Start, log);
    SendTypedByte(*line, "64", log);
    SendTypedByte(*line, "7", log); // the plain device answers its address only
    EXPECT_EQ(log, "|-START->ERROR->STOP-||-START->#64->ERROR");
}

TEST_F(SimBusTest, AddressStepsReadTheByteAtTheWrappedAddress) {
    const struct {
        const char* name;
        const char* chip; // nullptr: nothing on the bus
        std::int16_t pages;
        const char* typed;
        AddressStep step;
        const char* shown;
        const char* read;
    } rows[] = {
        {"24C02: << at 0 reads byte 255", "24C02", 1, "0", AddressStep::Down, "255", "55"},
        {"24C02: >> at 255 reads byte 0", "24C02", 1, "255", AddressStep::Up, "0", "10"},
        {"24C512: >> at 65535 reads byte 0", "24C512", 256, "65535", AddressStep::Up, "0", "10"},
        {"24C512: << at 0 reads byte 65535", "24C512", 256, "0", AddressStep::Down, "65535", "99"},
        {"no chip selected: << at 0 reads with address -1", "24C02", 0, "0", AddressStep::Down,
         "-1", "55"},
        {"no chip selected: >> from 40 gives 0", "24C02", 0, "40", AddressStep::Up, "0", "10"},
        {"nothing on the bus", nullptr, 1, "0", AddressStep::Down, "255", "ERR"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FreshBus();
        if (row.chip != nullptr) {
            Eeprom24cxx& chip = AddChip(row.chip, {10});
            chip.memory()[255] = 55;
            if (chip.memory().size() > 256) {
                chip.memory().back() = 99;
            }
        }
        programmerState.eepPages = row.pages;
        SetActiveAddress("10100000");
        const std::string shown = SteppedAddressText(row.typed, row.step, programmerState.eepPages);
        EXPECT_EQ(shown, row.shown);
        EXPECT_EQ(ReadPacketByte(*line, programmerState.activeAddress, shown), row.read);
    }
}

TEST_F(SimBusTest, PacketWriteThenReadOfTheSameAddress) {
    Eeprom24cxx& chip = AddChip("24C02");
    programmerState.eepPages = 1;
    SetActiveAddress("10100000");
    EXPECT_EQ(WritePacketByte(*line, programmerState.activeAddress, "18", "300"), std::nullopt);
    EXPECT_EQ(ReadPacketByte(*line, programmerState.activeAddress, "18"), "ERR")
        << "the chip is still busy writing";
    WaitForWriteCycle();
    EXPECT_EQ(ReadPacketByte(*line, programmerState.activeAddress, "18"), "44");
    EXPECT_EQ(chip.memory()[18], 44);
}

TEST_F(SimBusTest, PacketOperationsOnADeviceThatIsNoMemory) {
    port->bus().add<PlainDevice>(std::uint8_t{0xA0});
    programmerState.eepPages = 1;
    SetActiveAddress("10100000");
    EXPECT_EQ(ReadPacketByte(*line, programmerState.activeAddress, "0"), "ERR");
    EXPECT_EQ(WritePacketByte(*line, programmerState.activeAddress, "0", "1"), "ERR");
}

TEST_F(SimBusTest, ComposedRandomReadReadsTheChipsFirstTwoBytes) {
    const Eeprom24cxx& chip = AddChip("24C02", {17, 18, 19});
    PacketList list;
    for (const char* entry : {"10100000", "00000000", "*RSTART*", "10100001"}) {
        list.AddEntry(entry, -1);
    }
    list.SetMode(TransferMode::Read);
    list.MoreReads();
    list.MoreReads();
    const I2cBus::Conditions before = conditions();
    const ExecutionResult run = list.Execute(*line);
    EXPECT_EQ(run.appended, (std::vector<std::string>{"********", "00010001", "00010010"}));
    EXPECT_EQ(run.remaining, 0);
    EXPECT_EQ(chip.addressCounter(), 2u) << "the master acknowledged the first byte only";
    EXPECT_EQ(conditions().starts - before.starts, 1u);
    EXPECT_EQ(conditions().repeatedStarts - before.repeatedStarts, 1u);
    EXPECT_EQ(conditions().stops - before.stops, 2u);
    EXPECT_TRUE(port->bus().sda() && port->bus().scl()) << "bus left idle";
}

TEST_F(SimBusTest, ComposedWriteStoresTheBytesWithOneTransaction) {
    Eeprom24cxx& chip = AddChip("24C02");
    PacketList list;
    for (const char* entry : {"10100000", "00000101", "00101100", "00101101"}) {
        list.AddEntry(entry, -1);
    }
    list.SetMode(TransferMode::Write);
    const I2cBus::Conditions before = conditions();
    EXPECT_EQ(list.Execute(*line).remaining, 0);
    WaitForWriteCycle();
    EXPECT_EQ(chip.memory()[5], 44);
    EXPECT_EQ(chip.memory()[6], 45);
    EXPECT_EQ(conditions().starts - before.starts, 1u);
    EXPECT_EQ(conditions().stops - before.stops, 2u);
}
