// SPDX-License-Identifier: GPL-3.0-or-later
// The packet lists dialog driven by its boxes and buttons on the simulated bus.

#include "tests/support/window_language.h"
#include "tests/tools/dialogs/dialog_fixture.h"
#include "tools/dialogs/packet_list_dialog.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <cstdlib>

namespace {

using D = listy_IIC;

std::vector<std::string> Entries(TDialog& dlg) {
    std::vector<std::string> entries;
    auto* list = qobject_cast<QListWidget*>(dlg.GetDlgItem(D::kEntryList));
    for (int i = 0; list != nullptr && i < list->count(); ++i) {
        entries.push_back(list->item(i)->text().toStdString());
    }
    return entries;
}

// A user's click on entry i of the list (-1 clears the selection).
void Select(TDialog& dlg, int i) {
    auto* list = qobject_cast<QListWidget*>(dlg.GetDlgItem(D::kEntryList));
    ASSERT_NE(list, nullptr);
    if (i < 0) {
        list->clearSelection();
    } else {
        list->setCurrentRow(i);
    }
}

// Sets the bit boxes to the entry's bits by clicking those that differ.
void Compose(TDialog& dlg, const std::string& bits) {
    for (int k = 0; k < 8; ++k) {
        if (IsChecked(dlg, D::kBit0 + k) != (bits[static_cast<std::size_t>(7 - k)] == '1')) {
            Click(dlg, D::kBit0 + k);
        }
    }
}

} // namespace

class ListyTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        dlg.Create();
    }
    std::string Text(int id) { return ControlText(dlg, id); }

    listy_IIC dlg{nullptr};
};

TEST_F(ListyTest, OpensBlankAndAddsWhatTheBoxesShow) {
    EXPECT_EQ(Text(D::kByteView), "");
    EXPECT_EQ(Text(D::kToSend), "");
    EXPECT_EQ(Text(D::kToRead), "");
    EXPECT_FALSE(IsChecked(dlg, D::kReadMode) || IsChecked(dlg, D::kWriteMode));
    Click(dlg, D::kAddByte);
    EXPECT_EQ(Entries(dlg), std::vector<std::string>{"00000000"});
    EXPECT_EQ(Text(D::kToSend), "1");
    Click(dlg, D::kBit0);
    EXPECT_EQ(Text(D::kByteView), "00000001 $1 #1");
    Click(dlg, D::kBit0 + 7);
    Click(dlg, D::kBit0 + 5);
    EXPECT_EQ(Text(D::kByteView), "10100001 $a1 #161");
    Click(dlg, D::kAddRestart);
    Click(dlg, D::kAddByte);
    EXPECT_EQ(Entries(dlg), (std::vector<std::string>{"00000000", "*RSTART*", "10100001"}));
    EXPECT_EQ(Text(D::kToSend), "3");
}

TEST_F(ListyTest, ComposedRandomReadOfTwoBytes) {
    const Eeprom24cxx& chip = AddChip("24C02", {17, 18});
    for (const char* bits : {"10100000", "00000000"}) {
        Compose(dlg, bits);
        Click(dlg, D::kAddByte);
    }
    Click(dlg, D::kAddRestart);
    Compose(dlg, "10100001");
    Click(dlg, D::kAddByte);
    Click(dlg, D::kReadMode);
    Click(dlg, D::kMoreReads);
    Click(dlg, D::kMoreReads);
    EXPECT_EQ(Text(D::kToRead), "2");
    const I2cBus::Conditions before = bus().conditions();
    Click(dlg, D::kExecute);
    EXPECT_EQ(Entries(dlg),
              (std::vector<std::string>{"10100000", "00000000", "*RSTART*", "10100001", "********",
                                        "00010001", "00010010"}));
    EXPECT_EQ(Text(D::kToSend), "0") << "every byte entry was acknowledged";
    EXPECT_EQ(chip.addressCounter(), 2u) << "one Ack, between the two bytes";
    EXPECT_EQ(bus().conditions().stops - before.stops, 2u);
    EXPECT_EQ(Text(D::kByteView), "10100001 $a1 #161") << "the composer stays";
}

TEST_F(ListyTest, SelectingLoadsByteEntriesAndAddingInsertsBeforeTheSelection) {
    Compose(dlg, "10100101");
    Click(dlg, D::kAddByte);
    Click(dlg, D::kAddRestart);
    Compose(dlg, "00000011");
    Select(dlg, 0);
    EXPECT_EQ(Text(D::kByteView), "10100101 $a5 #165");
    EXPECT_TRUE(IsChecked(dlg, D::kBit0 + 7) && IsChecked(dlg, D::kBit0 + 2));
    EXPECT_FALSE(IsChecked(dlg, D::kBit0 + 1));
    Select(dlg, 1); // the marker leaves the composer as it is
    EXPECT_EQ(Text(D::kByteView), "10100101 $a5 #165");
    Compose(dlg, "00000011");
    Click(dlg, D::kAddByte); // before the marker, which stays selected
    Click(dlg, D::kAddByte);
    EXPECT_EQ(Entries(dlg),
              (std::vector<std::string>{"10100101", "00000011", "00000011", "*RSTART*"}));
    EXPECT_EQ(Text(D::kToSend), "4");
}

TEST_F(ListyTest, DeletingAndTheReadCounter) {
    Click(dlg, D::kAddByte);
    Click(dlg, D::kAddRestart);
    Select(dlg, -1);
    Click(dlg, D::kDeleteEntry);
    EXPECT_EQ(Entries(dlg).size(), 2u) << "nothing selected, nothing deleted";
    EXPECT_EQ(Text(D::kToSend), "2");
    Select(dlg, 0);
    Click(dlg, D::kDeleteEntry);
    EXPECT_EQ(Entries(dlg), std::vector<std::string>{"*RSTART*"});
    EXPECT_EQ(Text(D::kToSend), "1");
    Click(dlg, D::kDeleteAll);
    EXPECT_TRUE(Entries(dlg).empty());
    EXPECT_EQ(Text(D::kToSend), "0");

    Click(dlg, D::kFewerReads);
    EXPECT_EQ(Text(D::kToRead), "0");
    for (int i = 0; i < 257; ++i) {
        Click(dlg, D::kMoreReads);
    }
    EXPECT_EQ(Text(D::kToRead), "256");
}

TEST_F(ListyTest, WithoutAModeAnExecutionIsStartAndStopOnly) {
    AddChip("24C02");
    Click(dlg, D::kAddByte);
    const I2cBus::Conditions before = bus().conditions();
    Click(dlg, D::kExecute);
    EXPECT_EQ(bus().conditions().starts - before.starts, 1u);
    EXPECT_EQ(bus().conditions().stops - before.stops, 1u);
    EXPECT_EQ(Entries(dlg), std::vector<std::string>{"00000000"});
    EXPECT_EQ(Text(D::kToSend), "1");
}

// Each bit's name stands centred over the check mark of its own box, the
// even bits above the boxes and the odd ones below, in both languages and at
// every scale (the suite runs again at a scale of 2), and a screen reader
// hears the box's bit.
TEST(ListyBitLabels, EachNameIsCentredOverItsOwnBox) {
    for (const char* language : {"pl", "en"}) {
        const WindowLanguageForTest shown(language);
        listy_IIC dlg{nullptr};
        dlg.Create();
        QWidget* dialog = dlg.GetDialogWidget();
        for (int k = 0; k < 8; ++k) {
            const std::string name = "D" + std::to_string(k);
            auto* box = qobject_cast<QAbstractButton*>(dlg.GetDlgItem(D::kBit0 + k));
            auto* label = dialog->findChild<QLabel*>(QString(D::kBitLabelName) + name.c_str());
            ASSERT_NE(label, nullptr) << language << " " << name;
            EXPECT_EQ(label->text().toStdString(), name);
            EXPECT_EQ(box->accessibleName().toStdString(), name);
            QStyleOptionButton option;
            option.initFrom(box);
            const QRect local =
                box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
            const QRect mark(box->mapTo(dialog, local.topLeft()), local.size());
            const QRect at = label->geometry();
            EXPECT_LE(std::abs(at.center().x() - mark.center().x()), 1)
                << language << " " << name << ": label at " << at.center().x() << ", mark at "
                << mark.center().x();
            EXPECT_GE(at.width(), label->fontMetrics().horizontalAdvance(label->text()))
                << name << ": cut";
            if (k % 2 == 0) {
                EXPECT_LE(at.bottom(), mark.center().y()) << name << " belongs above its box";
            } else {
                EXPECT_GE(at.top(), mark.center().y()) << name << " belongs below its box";
            }
            EXPECT_TRUE(label->isVisibleTo(dialog)) << name;
        }
    }
}
