// The "Adresy IIC" dialog on a simulated bus, without a person: clicks by
// id, message boxes answered by a recorder.

#include "programmer/wykrywacz.h"
#include "simulated_line.h"
#include "tests/owl/qt_test_support.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace {

// Operates the address dialog through its controls and checks the list, the type text, the message
// boxes and the shared programmerState. A scan fills the list and sets eepPages, a type button
// sets largeTypePages at once, and OK brings the selected address and the large type into effect.
// The tests hand the dialog no line of its own; the fixture points theLine at the simulated one
// for the length of a test.
class Wykrywacz : public SimulatedLine {
protected:
    void SetUp() override {
        SimulatedLine::SetUp();
        // Set after the base class has run its SetUp, so that the pointer refers to this test's
        // line.
        theLine = &*line;
    }
    void TearDown() override {
        // Cleared before the base class takes its parts down, so the pointer does not outlast
        // them.
        theLine = nullptr;
        SimulatedLine::TearDown();
    }

    static std::vector<std::string> Listed(wykrywacz& dlg) {
        auto* combo = qobject_cast<QComboBox*>(dlg.GetDlgItem(wykrywacz::kAddressList));
        std::vector<std::string> items;
        for (int i = 0; i < combo->count(); ++i) {
            items.push_back(combo->itemText(i).toStdString());
        }
        return items;
    }
    static void Select(wykrywacz& dlg, int index) {
        qobject_cast<QComboBox*>(dlg.GetDlgItem(wykrywacz::kAddressList))->setCurrentIndex(index);
    }

    MessageBoxRecorder boxes;
};

TEST_F(Wykrywacz, ScansAddToTheSortedListAndShowTheType) {
    // A 24C04 has two blocks of 256 bytes and answers at 0xA4 and 0xA6; with the plain device at
    // 0x40 the scan finds three addresses.
    AddChipAt("24C04", 0xA4);
    bus().add<PlainDevice>(0x40);
    wykrywacz dlg(nullptr);
    dlg.Create();
    EXPECT_TRUE(Listed(dlg).empty());
    EXPECT_EQ(ControlText(dlg, wykrywacz::kTypeText), "");

    Click(dlg, wykrywacz::kDetect);
    EXPECT_EQ(Listed(dlg), (std::vector<std::string>{"01000000", "10100100", "10100110"}));
    // This mix of addresses matches no chip type, so the text is ERROR and eepPages is 0.
    EXPECT_EQ(ControlText(dlg, wykrywacz::kTypeText), "ERROR");
    EXPECT_EQ(programmerState.eepPages, 0);
    auto* combo = qobject_cast<QComboBox*>(dlg.GetDlgItem(wykrywacz::kAddressList));
    EXPECT_TRUE(combo->view()->isVisible()) << "the list is dropped down";

    // A second scan adds to the list without clearing it or dropping duplicates, so every address
    // now appears twice, still in sorted order.
    Click(dlg, wykrywacz::kDetect);
    EXPECT_EQ(Listed(dlg), (std::vector<std::string>{"01000000", "01000000", "10100100", "10100100",
                                                     "10100110", "10100110"}));
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(Wykrywacz, LargeTypeAndAddressAreTakenOverOnOk) {
    AddChip("24C256");
    wykrywacz dlg(nullptr);
    dlg.Create();
    Click(dlg, wykrywacz::kDetect);
    // The 24C256 answers at one address, just as a 24C02 does, so the scan cannot tell them apart
    // and the user has to press the type button.
    EXPECT_EQ(ControlText(dlg, wykrywacz::kTypeText), "24C02");
    // The type buttons have consecutive ids starting at "32": +1 is "64", +2 "128", +3 "256" and
    // +4 "512".
    Click(dlg, wykrywacz::kType32 + 3); // "256"
    EXPECT_EQ(ControlText(dlg, wykrywacz::kTypeText), "24C256");
    Click(dlg, wykrywacz::kTypeOther);
    EXPECT_EQ(ControlText(dlg, wykrywacz::kTypeText), "24C256") << "Inne leaves the text";
    EXPECT_EQ(programmerState.largeTypePages, 0);
    // Pressed again because "Inne" has just cleared the large type. eepPages still holds the
    // scan's 1 until OK is pressed.
    Click(dlg, wykrywacz::kType32 + 3);
    EXPECT_EQ(programmerState.eepPages, 1);
    Select(dlg, 0);
    Click(dlg, IDOK);
    EXPECT_FALSE(dlg.IsOpen());
    EXPECT_STREQ(programmerState.activeAddress, "10100000");
    // 128 blocks of 256 bytes are the 32768 bytes of a 24C256.
    EXPECT_EQ(programmerState.eepPages, 128);
}

TEST_F(Wykrywacz, EscapeTakesNothingOver) {
    AddChip("24C256");
    // A known address that the scan cannot find here, so that an unwanted takeover would show.
    std::strcpy(programmerState.activeAddress, "00010000");
    wykrywacz dlg(nullptr);
    dlg.Create();
    Click(dlg, wykrywacz::kDetect);
    Click(dlg, wykrywacz::kType32 + 4); // "512"
    Select(dlg, 0);
    PressEscape(dlg);
    EXPECT_FALSE(dlg.IsOpen());
    EXPECT_STREQ(programmerState.activeAddress, "00010000");
    EXPECT_EQ(programmerState.eepPages, 1);
    // Escape does not undo the button: largeTypePages was stored at the click and stays 256. What
    // is not taken over is the address and the page count.
    EXPECT_EQ(programmerState.largeTypePages, 256);
}

TEST_F(Wykrywacz, OkWithNothingSelectedKeepsTheAddress) {
    wykrywacz dlg(nullptr);
    dlg.Create();
    Click(dlg, IDOK);
    EXPECT_STREQ(programmerState.activeAddress, "");
}

TEST_F(Wykrywacz, EightByteBoxShowsAndFlipsTheSetting) {
    // Set before Create(), because the boxes are expected to show the state as the dialog opens.
    programmerState.eepSmallPages = 1;
    programmerState.largeTypePages = 64;
    wykrywacz dlg(nullptr);
    dlg.Create();
    EXPECT_TRUE(IsChecked(dlg, wykrywacz::kSmallPages));
    // 64 blocks of 256 bytes are 16384 bytes, or 128 Kbit, the third type button.
    EXPECT_TRUE(IsChecked(dlg, wykrywacz::kType32 + 2)) << "128 holds 64 blocks";
    Click(dlg, wykrywacz::kSmallPages);
    EXPECT_FALSE(IsChecked(dlg, wykrywacz::kSmallPages));
    EXPECT_EQ(programmerState.eepSmallPages, 0);
    Click(dlg, wykrywacz::kSmallPages);
    EXPECT_EQ(programmerState.eepSmallPages, 1);
}

TEST_F(Wykrywacz, TransfersReportInMessageBoxes) {
    const struct {
        const char* name;
        bool chip;
        // 0 also makes the byte count 0. Those rows have a chip in the socket and still get a
        // warning, so the answer follows from the state and not from the bus.
        std::int16_t eepPages;
        int button;
        const char* text;
        const char* caption;
        unsigned type;
    } rows[] = {
        {"load", true, 1, wykrywacz::kLoad, "Ładowanie danych zakończone", "Operacja na IIC",
         MB_OK},
        {"write", true, 1, wykrywacz::kWrite, "Zapisywanie danych zakończone", "Operacja na IIC",
         MB_OK},
        {"load without a chip type", true, 0, wykrywacz::kLoad, "W podstawce brak pamięci",
         "Uwaga !", MB_OK | MB_ICONEXCLAMATION},
        {"write of an empty buffer", true, 0, wykrywacz::kWrite, "Bufor jest pusty", "Uwaga !",
         MB_OK | MB_ICONEXCLAMATION},
        {"load from an empty socket", false, 1, wykrywacz::kLoad,
         "Pamięć nie odpowiada - odczyt przerwany", "Uwaga !", MB_OK | MB_ICONEXCLAMATION},
        {"write into an empty socket", false, 1, wykrywacz::kWrite,
         "Pamięć nie odpowiada - zapis przerwany\nAdres: $0000H  #0", "Uwaga !",
         MB_OK | MB_ICONEXCLAMATION},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Removes the previous row's chip; otherwise the empty-socket rows would find it still
        // answering.
        FreshBus();
        if (row.chip) {
            AddChip("24C02");
        }
        programmerState = ProgrammerState{};
        programmerState.eepPages = row.eepPages;
        programmerState.eepCount = row.eepPages * 256;
        // The recorder serves all rows, so its earlier boxes must go before the count of one is
        // checked.
        boxes.boxes.clear();
        wykrywacz dlg(nullptr);
        dlg.Create();
        Click(dlg, row.button);
        // Ends the test if no box came, since the lines below read the first entry.
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, row.text);
        EXPECT_EQ(boxes.boxes[0].caption, row.caption);
        EXPECT_EQ(boxes.boxes[0].type, row.type);
        // A transfer leaves the dialog open, whether it succeeded or failed.
        EXPECT_TRUE(dlg.IsOpen());
    }
}

} // namespace
