/*
 * Checks the program's global state: its defaults and their reset, the bounded storing of the
 * device address, the names of chip types, and the image byte kept beside eepBuffer. The tests
 * share programmerState and eepLastByte, so those that change them end with a reset; the check of
 * the defaults depends on that.
 */
#include "programmer/programmer_state.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <iterator>

TEST(ProgrammerState, StartsWithDefaultsAndResetRestoresThem) {
    // The first round sees the values at program start, the second those that the reset restored
    // after the changes below.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(programmerState.largeTypePages, 0);
        EXPECT_STREQ(programmerState.activeAddress, "");
        EXPECT_EQ(programmerState.bufferFileState, 6);
        EXPECT_EQ(programmerState.busDelay, 3);
        EXPECT_EQ(programmerState.eepCount, 0);
        EXPECT_EQ(programmerState.eepPages, 0);
        EXPECT_EQ(programmerState.eepSmallPages, 0);
        EXPECT_EQ(eepLastByte, 0);
        EXPECT_STREQ(ChipTypeName(programmerState.eepPages), "*BRAK*");

        programmerState.busDelay = 250;
        programmerState.eepPages = 8;
        std::strcpy(programmerState.activeAddress, "10100000");
        eepLastByte = 7;
        ResetProgrammerState();
    }
}

TEST(ProgrammerState, StoredAddressKeepsEightCharactersAndNothingOfThePrevious) {
    const struct {
        const char* bits;
        const char* stored;
    } rows[] = {{"10100000", "10100000"}, {"101", "101"}, {"", ""}, {"1010000011", "10100000"}};
    for (const auto& row : rows) {
        // Filled with ones, so that any leftover shows: "101" must be followed by zeros up to the
        // end of the array, and ten digits are cut to eight to leave room for the terminator.
        char active[9] = "11111111";
        StoreActiveAddress(active, row.bits);
        EXPECT_STREQ(active, row.stored) << row.bits;
        EXPECT_TRUE(std::all_of(active + std::strlen(row.stored), std::end(active), [](char c) {
            return c == '\0';
        })) << row.bits;
    }
}

TEST(ProgrammerState, ChipTypeNames) {
    const struct {
        int pages;
        const char* name;
    } rows[] = {{0, "*BRAK*"},    {1, "24C02"},  {2, "24C04"},   {4, "24C08"},    {8, "24C16"},
                {16, "24C32"},    {32, "24C64"}, {64, "24C128"}, {128, "24C256"}, {256, "24C512"},
                {512, "24C1024"}, {3, "ERROR"},  {-1, "ERROR"},  {1024, "ERROR"}};
    for (const auto& row : rows) {
        EXPECT_STREQ(ChipTypeName(row.pages), row.name) << "pages " << row.pages;
    }
}

TEST(ProgrammerState, ImageByte65535LivesBesideTheBuffer) {
    AllocateEepBuffer();
    SetImageByte(65534, 0x12);
    SetImageByte(65535, 0x34);
    EXPECT_EQ(eepBuffer[65534], 0x12);
    EXPECT_EQ(eepLastByte, 0x34);
    EXPECT_EQ(ImageByte(65535), 0x34);
    ResetProgrammerState();
}
