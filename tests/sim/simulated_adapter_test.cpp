// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/chip_socket.h"
#include "sim/eeprom_24cxx.h"
#include "sim/plain_device.h"
#include "sim/simulated_adapter.h"
#include "tests/sim/sim_fixture.h"
#include "tests/support/temp_folder.h"

class BuildTest : public SimFixture {};

TEST_F(BuildTest, BuildsTheListedChipsAndDevicesOnTheBus) {
    TempFolder folder;
    const SimulateParsing parsed = ParseSimulateOption(
        "24c02=" + folder.write("c.eep", Counting(3)) + ",device@0x90,24c64@0xa2");
    ASSERT_TRUE(parsed) << parsed.error;
    auto built = BuildSimulatedPort(*parsed.setup, kBase, SimClock::Virtual);
    ASSERT_EQ(built->bus().deviceCount(), 3u);
    EXPECT_EQ(built->base(), kBase);
    auto* chip = dynamic_cast<Eeprom24cxx*>(&built->bus().device(0));
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->type().name, "24C02");
    EXPECT_EQ(dynamic_cast<PlainDevice*>(&built->bus().device(1))->addressByte(), 0x90);
    EXPECT_EQ(dynamic_cast<Eeprom24cxx*>(&built->bus().device(2))->addressByte(), 0xA2);

    port = built.get();
    AttachPortDevice(std::move(built));
    line.emplace(kBase);
    programmerState.eepPages = 1;
    std::int16_t value = -1;
    ASSERT_EQ(line->ReadEepromByte(0xA0, 2, value), LINE_OK);
    EXPECT_EQ(value, 2);
    ASSERT_EQ(line->ReadEepromByte(0xA0, 3, value), LINE_OK);
    EXPECT_EQ(value, 0xFF);
    EXPECT_TRUE(Probe(0x90));
    EXPECT_TRUE(Probe(0xA2));
    EXPECT_FALSE(Probe(0xA4));
}

TEST(BuildSocket, SwapPutsTheFirstChipIntoASocket) {
    const SimulateParsing parsed = ParseSimulateOption("device@0x90,24c02,swap=300/200");
    ASSERT_TRUE(parsed) << parsed.error;
    const auto port = BuildSimulatedPort(*parsed.setup, 0x378, SimClock::Virtual);
    auto* socket = dynamic_cast<ChipSocket*>(&port->bus().device(1));
    ASSERT_NE(socket, nullptr);
    using std::chrono::milliseconds;
    EXPECT_NE(socket->inserted(milliseconds(299)), nullptr);
    EXPECT_EQ(socket->inserted(milliseconds(300)), nullptr);
    EXPECT_EQ(socket->inserted(milliseconds(499)), nullptr);
    Eeprom24cxx* second = socket->inserted(milliseconds(500));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(socket->chipCount(), 2u);
    EXPECT_EQ(second, &socket->chip(1)) << "a fresh chip, not the first one again";
}
