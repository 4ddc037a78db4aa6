// SPDX-License-Identifier: GPL-3.0-or-later
// The scan's bus work on a recording port; the chips it finds are in
// detection_test.cpp.

#include "programmer/detection.h"
#include "state/programmer_state.h"
#include "tests/support/recorded_line.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

// Odd values are the read form of the same addresses, so steps of two suffice: (0xEE - 0x10) / 2 +
// 1 = 112 probes. The leading STOP is part of the expected traffic, and each address is reported
// as eight binary digits.
TEST(DetectionBus, ScanProbesEveryEvenAddressBetweenTwoStops) {
    const auto expected = Accesses(EveryByteAcknowledged(), [](IIC_line& l) {
        l.Stop();
        for (int a = 0x10; a <= 0xEE; a += 2) {
            l.Start();
            l.WriteByte(static_cast<std::int16_t>(a));
            l.Stop();
        }
    });
    ScanResult result;
    EXPECT_EQ(Accesses(EveryByteAcknowledged(), [&](IIC_line& l) { result = ScanBus(l); }),
              expected);
    ASSERT_EQ(result.answered(), 112);
    ASSERT_EQ(result.addresses.size(), 112u);
    EXPECT_EQ(result.addresses.front(), "00010000");
    EXPECT_EQ(result.addresses.back(), "11101110");
}

// A small 24Cxx answers at one device address for each 256-byte block, so the count gives the
// pages directly: four answers mean a 24C08. Other counts give 0 pages, which the type name turns
// into ERROR.
TEST(DetectionBus, CountsOtherThanOneTwoFourOrEightAreAnError) {
    const struct {
        int answered;
        int pages;
        const char* name;
    } rows[] = {{0, 0, "ERROR"}, {1, 1, "24C02"},  {2, 2, "24C04"}, {3, 0, "ERROR"},
                {4, 4, "24C08"}, {5, 0, "ERROR"},  {7, 0, "ERROR"}, {8, 8, "24C16"},
                {9, 0, "ERROR"}, {112, 0, "ERROR"}};
    for (const auto& row : rows) {
        EXPECT_EQ(DetectedPages(row.answered), row.pages) << row.answered;
        EXPECT_STREQ(DetectedTypeName(DetectedPages(row.answered)), row.name) << row.answered;
    }
}

// The state is filled beforehand so that clearing can be told from leaving alone: eepPages and
// eepCount go to 0, while the large type and the active address stay.
TEST(DetectionBus, NothingAnsweringLeavesNoChip) {
    ProgrammerState state;
    state.eepPages = 8;
    state.eepCount = 2048;
    state.largeTypePages = 128;
    std::strcpy(state.activeAddress, "10100000");
    Detection d;
    Accesses(NobodyAnswers(), [&](IIC_line& l) { d = Detect(l, state); });
    EXPECT_TRUE(d.scan.addresses.empty());
    EXPECT_STREQ(d.typeName, "ERROR");
    EXPECT_EQ(state.eepPages, 0);
    EXPECT_EQ(state.eepCount, 0);
    EXPECT_EQ(state.largeTypePages, 128);
    EXPECT_STREQ(state.activeAddress, "10100000");
}

} // namespace
