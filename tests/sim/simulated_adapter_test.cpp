// SPDX-License-Identifier: GPL-3.0-or-later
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
