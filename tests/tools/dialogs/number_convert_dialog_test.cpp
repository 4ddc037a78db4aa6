// SPDX-License-Identifier: GPL-3.0-or-later
// The number converter: what OK stores in the active address.

#include "tests/tools/dialogs/dialog_fixture.h"
#include "tools/dialogs/number_convert_dialog.h"

namespace {
using D = przelicz;
}

class PrzeliczTest : public DialogFixture {
protected:
    // Opens the converter, clicks the format (0: none), types, ends with
    // `close`; returns whether the dialog closed.
    bool Convert(int format, const char* typed, int close = IDOK) {
        przelicz dlg(nullptr);
        dlg.Create();
        if (format != 0) {
            Click(dlg, format);
        }
        TypeText(dlg, D::kNumberEdit, typed);
        if (close == IDOK) {
            PressEnter(dlg, D::kNumberEdit); // Enter is OK, the default button
        } else {
            PressEscape(dlg);
        }
        return !dlg.IsOpen();
    }
};

TEST_F(PrzeliczTest, OkStoresTheConvertedAddress) {
    const struct {
        const char* name;
        int format;
        const char* typed;
        const char* stored;
    } rows[] = {
        {"DEC 160", D::kDec, "160", "10100000"},
        {"DEC 300: its low eight bits", D::kDec, "300", "00101100"},
        {"DEC letters", D::kDec, "ab", "00000000"},
        {"HEX a0", D::kHex, "a0", "10100000"},
        {"HEX single digit", D::kHex, "5", "01010000"},
        {"BIN as typed", D::kBin, "10100110", "10100110"},
        {"BIN short: leading zeros, nothing of the last address", D::kBin, "11", "00000011"},
    };
    for (const auto& row : rows) {
        SetActiveAddress("11111111");
        EXPECT_TRUE(Convert(row.format, row.typed)) << row.name;
        EXPECT_STREQ(programmerState.activeAddress, row.stored) << row.name;
    }
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(PrzeliczTest, AScreenReadersToggleChoosesTheFormatAsAClickDoes) {
    SetActiveAddress("11111111");
    przelicz dlg(nullptr);
    dlg.Create();
    ToggleAccessibly(dlg, D::kHex);
    TypeText(dlg, D::kNumberEdit, "a0");
    PressEnter(dlg, D::kNumberEdit);
    EXPECT_FALSE(dlg.IsOpen());
    EXPECT_STREQ(programmerState.activeAddress, "10100000");
}

TEST_F(PrzeliczTest, NothingChangesWithoutAFormatOrWithEscape) {
    SetActiveAddress("10100000");
    EXPECT_TRUE(Convert(0, "5"));
    EXPECT_TRUE(Convert(D::kDec, "5", IDCANCEL));
    EXPECT_STREQ(programmerState.activeAddress, "10100000");
}

TEST_F(PrzeliczTest, WhatIsNoAddressIsRefusedAndTheDialogStaysOpen) {
    const struct {
        int format;
        const char* typed;
    } rows[] = {{D::kDec, "-1"}, {D::kDec, "-4"}, {D::kBin, "10102"}};
    for (const auto& row : rows) {
        SetActiveAddress("10100000");
        EXPECT_FALSE(Convert(row.format, row.typed)) << row.typed;
        EXPECT_STREQ(programmerState.activeAddress, "10100000") << row.typed;
    }
    ASSERT_EQ(boxes.boxes.size(), 3u);
    EXPECT_EQ(boxes.boxes[0].caption, "Uwaga !");
    EXPECT_EQ(boxes.boxes[0].text,
              "Adres urządzenia nie może być liczbą ujemną (-1).\nPodaj liczbę od 0 do 255.");
    EXPECT_EQ(boxes.boxes[2].text,
              "Liczba binarna może mieć najwyżej osiem cyfr i tylko cyfry 0 i 1.");
}

TEST_F(PrzeliczTest, TheEditTakesEightCharactersAndTheLastFormatCounts) {
    przelicz dlg(nullptr);
    dlg.Create();
    TypeText(dlg, D::kNumberEdit, "101000001");
    EXPECT_EQ(ControlText(dlg, D::kNumberEdit), "10100000");
    Click(dlg, D::kHex);
    Click(dlg, D::kBin);
    Click(dlg, IDOK);
    EXPECT_STREQ(programmerState.activeAddress, "10100000");
}
