// SPDX-License-Identifier: GPL-3.0-or-later
// Scans of simulated buses: which addresses answer and what type that makes.

#include "bus/chip_types.h"
#include "programmer/detection.h"
#include "programmer/type_selection.h"
#include "simulated_line.h"

namespace {

struct Device {
    const char* type; // a 24Cxx type, or nullptr for another I2C device
    std::uint8_t address;
};

class Detection : public SimulatedLine {
protected:
    void Add(const std::vector<Device>& devices) {
        for (const Device& d : devices) {
            if (d.type) {
                AddChipAt(d.type, d.address);
            } else {
                bus().add<PlainDevice>(d.address);
            }
        }
    }
};

TEST_F(Detection, CountOfAnsweringAddressesGivesTheType) {
    const struct {
        const char* name;
        std::vector<Device> devices;
        std::vector<std::string> addresses;
        const char* typeName;
        int pages;
    } rows[] = {
        {"24C16 alone",
         {{"24C16", 0xA0}},
         {"10100000", "10100010", "10100100", "10100110", "10101000", "10101010", "10101100",
          "10101110"},
         "24C16",
         8},
        {"24C08 alone",
         {{"24C08", 0xA0}},
         {"10100000", "10100010", "10100100", "10100110"},
         "24C08",
         4},
        {"24C02 and another device",
         {{"24C02", 0xA0}, {nullptr, 0x40}},
         {"01000000", "10100000"},
         "24C04",
         2},
        {"three devices",
         {{"24C02", 0xA4}, {nullptr, 0x40}, {nullptr, 0xEE}},
         {"01000000", "10100100", "11101110"},
         "ERROR",
         0},
        {"24C256 alone", {{"24C256", 0xA0}}, {"10100000"}, "24C02", 1},
        {"nothing", {}, {}, "ERROR", 0},
        {"a device outside the scanned range", {{nullptr, 0xF0}}, {}, "ERROR", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FreshBus();
        Add(row.devices);
        programmerState.eepPages = 64; // whatever an earlier scan left
        programmerState.largeTypePages = 32;
        const auto d = Detect(*line, programmerState);
        EXPECT_EQ(d.scan.addresses, row.addresses);
        EXPECT_STREQ(d.typeName, row.typeName);
        EXPECT_EQ(programmerState.eepPages, row.pages);
        EXPECT_EQ(programmerState.eepCount, row.pages * 256);
        EXPECT_EQ(programmerState.largeTypePages, 32);
        EXPECT_TRUE(BusIdle());
    }
}

TEST_F(Detection, ChosenLargeTypeIsTakenOverOnOk) {
    AddChip("24C256");
    const auto d = Detect(*line, programmerState);
    EXPECT_STREQ(d.typeName, "24C02");
    EXPECT_STREQ(ChooseLargeType(programmerState, 128), "24C256");
    EXPECT_EQ(programmerState.largeTypePages, 128);
    AcceptDetection(programmerState, d.scan.addresses.front());
    EXPECT_EQ(programmerState.eepPages, 128);
    EXPECT_STREQ(programmerState.activeAddress, "10100000");
    EXPECT_STREQ(ChipTypeName(programmerState.eepPages), "24C256");
}

TEST_F(Detection, EveryScanFindsTheSameAgain) {
    AddChipAt("24C04", 0xA8);
    const auto first = ScanBus(*line);
    const auto second = ScanBus(*line);
    EXPECT_EQ(first.addresses, (std::vector<std::string>{"10101000", "10101010"}));
    EXPECT_EQ(second.addresses, first.addresses);
}

} // namespace
