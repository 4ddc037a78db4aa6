// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/programmer_state.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <iterator>

// Checks the shared global programmerState and the storing of an address as text of at most eight
// characters. The first test goes round twice: round one sees the state the program starts with,
// then changes a delay, a page count and the address and resets, so round two passes only if the
// reset put them back.
TEST(ProgrammerState, StartsWithDefaultsAndResetRestoresThem) {
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(programmerState.largeTypePages, 0);
        EXPECT_STREQ(programmerState.activeAddress, "");
        EXPECT_EQ(programmerState.bufferFileState, BufferFileState::NoFileYet);
        EXPECT_EQ(programmerState.busDelay, 3);
        EXPECT_EQ(programmerState.eepCount, 0);
        EXPECT_EQ(programmerState.eepPages, 0);
        EXPECT_EQ(programmerState.eepSmallPages, 0);

        programmerState.busDelay = 250;
        programmerState.eepPages = 8;
        std::strcpy(programmerState.activeAddress, "10100000");
        ResetProgrammerState();
    }
}

TEST(ProgrammerState, StoredAddressKeepsEightCharactersAndNothingOfThePrevious) {
    const struct {
        const char* bits;
        const char* stored;
    } rows[] = {{"10100000", "10100000"}, {"101", "101"}, {"", ""}, {"1010000011", "10100000"}};
    for (const auto& row : rows) {
        // Filled with ones so that a leftover shows: after "101" the other six of the nine
        // characters must be NUL.
        char active[9] = "11111111";
        StoreActiveAddress(active, row.bits);
        EXPECT_STREQ(active, row.stored) << row.bits;
        EXPECT_TRUE(std::all_of(active + std::strlen(row.stored), std::end(active), [](char c) {
            return c == '\0';
        })) << row.bits;
    }
}
