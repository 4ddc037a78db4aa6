// SPDX-License-Identifier: GPL-3.0-or-later
#include "programmer/type_selection.h"
#include "state/programmer_state.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

// Checks how the type selection changes ProgrammerState without a dialog. A large type button
// returns the type text to show, but changes largeTypePages only when the scan left eepPages at 1;
// eepPages itself stays as it was. AcceptDetection later copies the large type into eepPages,
// together with the selected address.
TEST(TypeSelection, LargeTypeButtonsTakeEffectOnlyAfterOneAddress) {
    const struct {
        const char* name;
        int blocks; // the button: 16 "32" ... 256 "512", 0 "Inne"
        std::int16_t eepPages, largeBefore, largeAfter;
        const char* text; // nullptr: the type text stays
    } rows[] = {
        {"32 after one address", 16, 1, 0, 16, "24C32"},
        {"256 after one address", 128, 1, 0, 128, "24C256"},
        {"512 replaces an earlier large type", 256, 1, 128, 256, "24C512"},
        {"256 after two addresses shows but keeps", 128, 2, 0, 0, "24C256"},
        {"128 after a scan that found nothing", 64, 0, 32, 32, "24C128"},
        {"Inne after one address clears", 0, 1, 128, 0, nullptr},
        {"Inne after eight addresses keeps", 0, 8, 128, 128, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ProgrammerState state;
        state.eepPages = row.eepPages;
        state.largeTypePages = row.largeBefore;
        // The text and the stored value are independent: button 128 after two addresses still
        // returns "24C256" while largeTypePages stays 0.
        const char* text = ChooseLargeType(state, row.blocks);
        EXPECT_EQ(state.largeTypePages, row.largeAfter);
        EXPECT_EQ(state.eepPages, row.eepPages);
        if (row.text) {
            EXPECT_STREQ(text, row.text);
        } else {
            EXPECT_EQ(text, nullptr);
        }
    }
}

TEST(TypeSelection, EightByteSwitchFlipsTheFlag) {
    ProgrammerState state;
    FlipSmallPages(state);
    EXPECT_EQ(state.eepSmallPages, 1);
    FlipSmallPages(state);
    EXPECT_EQ(state.eepSmallPages, 0);
    // Any nonzero value counts as on, so 5 flips to 0 and not to another nonzero value.
    state.eepSmallPages = 5;
    FlipSmallPages(state);
    EXPECT_EQ(state.eepSmallPages, 0);
}

TEST(TypeSelection, OkTakesTheSelectionAndTheLargeType) {
    const struct {
        const char* name;
        // nullopt stands for a list with nothing selected, and the address set below must then
        // survive.
        std::optional<std::string_view> selected;
        std::int16_t largeTypePages;
        const char* address;
        std::int16_t eepPages;
    } rows[] = {
        {"selection and large type", "10100000", 128, "10100000", 128},
        {"no selection keeps the address", std::nullopt, 0, "10101110", 8},
        {"small large type value is not applied", "00010000", 15, "00010000", 8},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ProgrammerState state;
        std::strcpy(state.activeAddress, "10101110");
        // A starting value that differs from the large types shows whether it was replaced: 128
        // takes its place, while 0 and 15 leave the 8. The smallest large type button is 16.
        state.eepPages = 8;
        state.largeTypePages = row.largeTypePages;
        AcceptDetection(state, row.selected);
        EXPECT_STREQ(state.activeAddress, row.address);
        EXPECT_EQ(state.eepPages, row.eepPages);
    }
}

} // namespace
