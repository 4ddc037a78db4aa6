// SPDX-License-Identifier: GPL-3.0-or-later
// The packet operations dialog driven by its buttons on the simulated bus.

#include "tests/tools/dialogs/dialog_fixture.h"
#include "tools/dialogs/packet_list_dialog.h"
#include "tools/dialogs/packet_ops_dialog.h"

namespace {
using D = pakietowe;
}

class PakietoweTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        SetActiveAddress("10100000");
    }
    pakietowe dlg{nullptr};
};

TEST_F(PakietoweTest, StepsWrapAndReadTheByteAtOnce) {
    const struct {
        const char* name;
        const char* chip;
        std::int16_t pages;
        const char* typed;
        int button;
        const char* address;
        const char* result;
    } rows[] = {
        {"24C02: << at 0", "24C02", 1, "0", D::kAddressDown, "255", "55"},
        {"24C02: >> at 255", "24C02", 1, "255", D::kAddressUp, "0", "10"},
        {"24C512: << at 0", "24C512", 256, "0", D::kAddressDown, "65535", "99"},
        {"24C512: >> at 65535", "24C512", 256, "65535", D::kAddressUp, "0", "10"},
        {"no chip selected: << at 0", "24C02", 0, "0", D::kAddressDown, "-1", "55"},
        {"nothing on the bus: >> at 7", nullptr, 1, "7", D::kAddressUp, "8", "ERR"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Eeprom24cxx* chip = nullptr;
        if (row.chip != nullptr) {
            chip = &AddChip(row.chip, {10});
            chip->memory()[255] = 55;
            if (chip->memory().size() > 256) {
                chip->memory().back() = 99;
            }
        }
        programmerState.eepPages = row.pages;
        pakietowe opened(nullptr);
        opened.Create();
        TypeText(opened, D::kAddressEdit, row.typed);
        Click(opened, row.button);
        EXPECT_EQ(ControlText(opened, D::kAddressEdit), row.address);
        EXPECT_EQ(ControlText(opened, D::kResult), row.result);
        if (chip != nullptr) {
            port->bus().remove(*chip, port->now());
        }
    }
}

TEST_F(PakietoweTest, WriteThenReadTheSameAddress) {
    AddChip("24C02");
    programmerState.eepPages = 1;
    dlg.Create();
    TypeText(dlg, D::kAddressEdit, "18");
    TypeText(dlg, D::kValueEdit, "300");
    Click(dlg, D::kWrite);
    EXPECT_EQ(ControlText(dlg, D::kResult), "") << "a successful write shows nothing";
    WaitForWriteCycle();
    Click(dlg, D::kRead);
    EXPECT_EQ(ControlText(dlg, D::kResult), "44");

    TypeText(dlg, D::kValueEdit, "");
    Click(dlg, D::kWrite); // an empty value writes 0
    EXPECT_EQ(ControlText(dlg, D::kResult), "44") << "the earlier text stays";
    Click(dlg, D::kWrite); // the chip is still busy with the last write
    EXPECT_EQ(ControlText(dlg, D::kResult), "ERR");
    WaitForWriteCycle();
    Click(dlg, D::kRead);
    EXPECT_EQ(ControlText(dlg, D::kResult), "0");
    EXPECT_EQ(ControlText(dlg, D::kAddressEdit), "18");
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(PakietoweTest, EditsTakeFiveCharacters) {
    dlg.Create();
    TypeText(dlg, D::kAddressEdit, "123456");
    TypeText(dlg, D::kValueEdit, "-12345");
    EXPECT_EQ(ControlText(dlg, D::kAddressEdit), "12345");
    EXPECT_EQ(ControlText(dlg, D::kValueEdit), "-1234");
}

TEST_F(PakietoweTest, ListsOpenOwnedThroughTheAddressEditAndChangeNothing) {
    AddChip("24C02", {10});
    programmerState.eepPages = 1;
    dlg.Create();
    TypeText(dlg, D::kAddressEdit, "0");
    TypeText(dlg, D::kValueEdit, "9");
    Click(dlg, D::kRead);
    script.Then([&](TDialog& lists) {
        EXPECT_EQ(lists.GetResId(), listy_IIC::kResource);
        ExpectOwnedThrough(lists, dlg, D::kAddressEdit);
        Click(lists, IDOK);
    });
    Click(dlg, D::kLists);
    EXPECT_EQ(ControlText(dlg, D::kAddressEdit), "0");
    EXPECT_EQ(ControlText(dlg, D::kValueEdit), "9");
    EXPECT_EQ(ControlText(dlg, D::kResult), "10");
}

TEST_F(PakietoweTest, EnterInAnEditClosesWithoutTouchingTheBus) {
    AddChip("24C02");
    programmerState.eepPages = 1;
    for (const int edit : {D::kAddressEdit, D::kValueEdit}) {
        const std::uint64_t accesses = port->accesses();
        script.Then([edit](TDialog& opened) {
            TypeText(opened, edit, "5");
            PressEnter(opened, edit);
            EXPECT_FALSE(opened.IsOpen());
        });
        EXPECT_EQ(pakietowe(nullptr).Execute(), IDOK);
        EXPECT_EQ(port->accesses(), accesses);
    }
}
