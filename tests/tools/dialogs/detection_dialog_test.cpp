// The "Adresy IIC" dialog on a simulated bus, without a person: clicks by
// id, message boxes answered by a recorder.

#include "programmer/image_origin.h"
#include "programmer/programmer_messages.h"
#include "sim/simulated_adapter.h"
#include "tests/owl/qt_test_support.h"
#include "tests/programmer/simulated_line.h"
#include "tools/dialogs/detection_dialog.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace {

class Wykrywacz : public SimulatedLine {
protected:
    void SetUp() override {
        SimulatedLine::SetUp();
        theLine = &*line;
    }
    void TearDown() override {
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

    // "Zapisz" after a scan of a 24C32, with the large type of `blocks`
    // chosen; the boxes are answered by the test's recorder.
    Eeprom24cxx& WriteA24C32As(std::int16_t blocks) {
        Eeprom24cxx& chip = AddChip("24C32");
        programmerState.largeTypePages = blocks;
        programmerState.eepPages = 1;
        programmerState.eepCount = 256;
        wykrywacz dlg(nullptr);
        dlg.Create();
        Click(dlg, wykrywacz::kWrite);
        return chip;
    }

    MessageBoxRecorder boxes;
};

TEST_F(Wykrywacz, ScansAddToTheSortedListAndShowTheType) {
    AddChipAt("24C04", 0xA4);
    bus().add<PlainDevice>(0x40);
    wykrywacz dlg(nullptr);
    dlg.Create();
    EXPECT_TRUE(Listed(dlg).empty());
    EXPECT_EQ(ControlText(dlg, wykrywacz::kTypeText), "");

    Click(dlg, wykrywacz::kDetect);
    EXPECT_EQ(Listed(dlg), (std::vector<std::string>{"01000000", "10100100", "10100110"}));
    EXPECT_EQ(ControlText(dlg, wykrywacz::kTypeText), "ERROR");
    EXPECT_EQ(programmerState.eepPages, 0);
    auto* combo = qobject_cast<QComboBox*>(dlg.GetDlgItem(wykrywacz::kAddressList));
    EXPECT_TRUE(combo->view()->isVisible()) << "the list is dropped down";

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
    EXPECT_EQ(ControlText(dlg, wykrywacz::kTypeText), "24C02");
    Click(dlg, wykrywacz::kType32 + 3); // "256"
    EXPECT_EQ(ControlText(dlg, wykrywacz::kTypeText), "24C256");
    Click(dlg, wykrywacz::kTypeOther);
    EXPECT_EQ(ControlText(dlg, wykrywacz::kTypeText), "24C256") << "Inne leaves the text";
    EXPECT_EQ(programmerState.largeTypePages, 0);
    Click(dlg, wykrywacz::kType32 + 3);
    EXPECT_EQ(programmerState.eepPages, 1);
    Select(dlg, 0);
    Click(dlg, IDOK);
    EXPECT_FALSE(dlg.IsOpen());
    EXPECT_STREQ(programmerState.activeAddress, "10100000");
    EXPECT_EQ(programmerState.eepPages, 128);
}

TEST_F(Wykrywacz, AScreenReadersToggleActsAsAClick) {
    programmerState.eepSmallPages = 1;
    wykrywacz dlg(nullptr);
    dlg.Create();
    ToggleAccessibly(dlg, wykrywacz::kType32 + 3); // "256"
    EXPECT_EQ(ControlText(dlg, wykrywacz::kTypeText), "24C256");
    EXPECT_TRUE(IsChecked(dlg, wykrywacz::kType32 + 3));
    ToggleAccessibly(dlg, wykrywacz::kSmallPages); // "8B"
    EXPECT_FALSE(IsChecked(dlg, wykrywacz::kSmallPages));
    EXPECT_EQ(programmerState.eepSmallPages, 0);
}

TEST_F(Wykrywacz, EscapeTakesNothingOver) {
    AddChip("24C256");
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
    EXPECT_EQ(programmerState.largeTypePages, 256);
}

TEST_F(Wykrywacz, OkWithNothingSelectedKeepsTheAddress) {
    wykrywacz dlg(nullptr);
    dlg.Create();
    Click(dlg, IDOK);
    EXPECT_STREQ(programmerState.activeAddress, "");
}

TEST_F(Wykrywacz, EightByteBoxShowsAndFlipsTheSetting) {
    programmerState.eepSmallPages = 1;
    programmerState.largeTypePages = 64;
    wykrywacz dlg(nullptr);
    dlg.Create();
    EXPECT_TRUE(IsChecked(dlg, wykrywacz::kSmallPages));
    EXPECT_TRUE(IsChecked(dlg, wykrywacz::kType32 + 2)) << "128 holds 64 blocks";
    Click(dlg, wykrywacz::kSmallPages);
    EXPECT_FALSE(IsChecked(dlg, wykrywacz::kSmallPages));
    EXPECT_EQ(programmerState.eepSmallPages, 0);
    Click(dlg, wykrywacz::kSmallPages);
    EXPECT_EQ(programmerState.eepSmallPages, 1);
}

TEST_F(Wykrywacz, TransfersReportInMessageBoxes) {
    const std::string question = "Zapisać bufor do pamięci 24C02?\nLiczba bajtów: 256\n"
                                 "Bufor jest pusty - zawiera same zera";
    const struct {
        const char* name;
        bool chip;
        std::int16_t eepPages;
        int button;
        std::vector<std::string> texts; // the boxes in order; the last one:
        const char* caption;
        unsigned type;
    } rows[] = {
        {"load",
         true,
         1,
         wykrywacz::kLoad,
         {"Ładowanie danych zakończone"},
         "Operacja na IIC",
         MB_OK},
        {"write",
         true,
         1,
         wykrywacz::kWrite,
         {question, "Zapisywanie danych zakończone"},
         "Operacja na IIC",
         MB_OK},
        {"load without a chip type",
         true,
         0,
         wykrywacz::kLoad,
         {"W podstawce brak pamięci"},
         "Uwaga !",
         MB_OK | MB_ICONEXCLAMATION},
        {"write of an empty buffer",
         true,
         0,
         wykrywacz::kWrite,
         {"Bufor jest pusty"},
         "Uwaga !",
         MB_OK | MB_ICONEXCLAMATION},
        {"load from an empty socket",
         false,
         1,
         wykrywacz::kLoad,
         {"Pamięć nie odpowiada - odczyt przerwany\nAdres: $0000H  #0"},
         "Uwaga !",
         MB_OK | MB_ICONEXCLAMATION},
        {"write into an empty socket",
         false,
         1,
         wykrywacz::kWrite,
         {question, "Pamięć nie odpowiada - zapis przerwany\nAdres: $0000H  #0"},
         "Uwaga !",
         MB_OK | MB_ICONEXCLAMATION},
    };
    MessageBoxRecorder yes(IDYES);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FreshBus();
        if (row.chip) {
            AddChip("24C02");
        }
        programmerState = ProgrammerState{};
        programmerState.eepPages = row.eepPages;
        programmerState.eepCount = row.eepPages * 256;
        imageOrigin = {};
        wykrywacz dlg(nullptr);
        dlg.Create();
        const std::size_t before = yes.boxes.size();
        Click(dlg, row.button);
        ASSERT_EQ(yes.boxes.size() - before, row.texts.size());
        for (std::size_t i = 0; i < row.texts.size(); ++i) {
            EXPECT_EQ(yes.boxes[before + i].text, row.texts[i]);
        }
        EXPECT_EQ(yes.boxes.back().caption, row.caption);
        EXPECT_EQ(yes.boxes.back().type, row.type);
        EXPECT_TRUE(dlg.IsOpen());
    }
}

// With the bus unusable, Wykryj, Ładuj and Zapisz each give the bus's box and
// change nothing: no address listed, the image and the chip as they were.
TEST_F(Wykrywacz, AnUnusableBusIsReportedAndNothingChanges) {
    const struct {
        const char* name;
        bool shorted;
        AdapterFault adapter;
        const char* text;
    } faults[] = {
        {"SDA shorted", true, AdapterFault::None,
         "Magistrala IIC zablokowana - linia SDA stale w stanie niskim"},
        {"no adapter", false, AdapterFault::NoAdapter,
         "Programator nie odpowiada - sprawdź jego podłączenie do portu"},
        {"no port", false, AdapterFault::NoPort, "Brak portu pod adresem $378H"},
    };
    MessageBoxRecorder yes(IDYES);
    for (const auto& fault : faults) {
        for (int button : {wykrywacz::kDetect, wykrywacz::kLoad, wykrywacz::kWrite}) {
            SCOPED_TRACE(std::string(fault.name) + ", button " + std::to_string(button));
            FreshBus();
            const Bytes chipBefore = Pattern(2048, 3);
            Eeprom24cxx& chip = AddChip("24C16", chipBefore);
            bus().holdSdaLow(fault.shorted, port->now());
            port->setAdapterFault(fault.adapter);
            programmerState = ProgrammerState{};
            programmerState.eepPages = 8;
            programmerState.eepCount = 2048;
            wykrywacz dlg(nullptr);
            dlg.Create();
            yes.boxes.clear();
            Click(dlg, button);
            ASSERT_FALSE(yes.boxes.empty());
            EXPECT_EQ(yes.boxes.back().text, fault.text);
            EXPECT_EQ(yes.boxes.back().caption, "Uwaga !");
            EXPECT_EQ(yes.boxes.back().type, MB_OK | MB_ICONEXCLAMATION);
            EXPECT_TRUE(Listed(dlg).empty());
            EXPECT_EQ(programmerState.eepCount, 2048);
            EXPECT_TRUE(ImageUntouched());
            EXPECT_EQ(Bytes(chip.memory().begin(), chip.memory().end()), chipBefore);
        }
    }
}

TEST_F(Wykrywacz, AStuckChipIsClockedFreeAndTheScanGoesOn) {
    AddChip("24C16");
    bus().holdSdaForClocks(kStuckChipClocks, port->now());
    wykrywacz dlg(nullptr);
    dlg.Create();
    Click(dlg, wykrywacz::kDetect);
    EXPECT_EQ(Listed(dlg).size(), 8u);
    EXPECT_EQ(ControlText(dlg, wykrywacz::kTypeText), "24C16");
    EXPECT_TRUE(boxes.boxes.empty()) << "a freed bus needs no word";
}

// "Zapisz" says what it is about to write and where the image came from;
// only Yes writes, and nothing goes on the bus before the answer.
TEST_F(Wykrywacz, WriteAsksFirstAndOnlyYesWrites) {
    const struct {
        const char* name;
        ImageOrigin origin;
        int answer;
        std::string question;
        bool written;
    } rows[] = {
        {"nothing loaded, No",
         {},
         IDNO,
         "Zapisać bufor do pamięci 24C16?\nLiczba bajtów: 2048\n"
         "Bufor jest pusty - zawiera same zera",
         false},
        {"after a load, Esc",
         {ImageSource::ChipLoad, {}},
         IDCANCEL,
         "Zapisać bufor do pamięci 24C16?\nLiczba bajtów: 2048\n"
         "Zawartość bufora: odczyt z pamięci",
         false},
        {"a buffer file, Yes",
         {ImageSource::BufferFile, "/home/serwis/tv.eep"},
         IDYES,
         "Zapisać bufor do pamięci 24C16?\nLiczba bajtów: 2048\n"
         "Zawartość bufora: plik /home/serwis/tv.eep",
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FreshBus();
        const Bytes chipBefore = Pattern(2048, 4);
        Eeprom24cxx& chip = AddChip("24C16", chipBefore);
        programmerState = ProgrammerState{};
        programmerState.eepPages = 8;
        programmerState.eepCount = 2048;
        imageOrigin = row.origin;
        MessageBoxRecorder answer(row.answer);
        std::uint64_t accessesAtQuestion = 0;
        answer.onShow = [&](const TMessageBoxRequest&) {
            if (accessesAtQuestion == 0) {
                accessesAtQuestion = port->accesses();
            }
        };
        const std::uint64_t accessesBefore = port->accesses();
        wykrywacz dlg(nullptr);
        dlg.Create();
        Click(dlg, wykrywacz::kWrite);
        ASSERT_GE(answer.boxes.size(), 1u);
        EXPECT_EQ(answer.boxes[0].text, row.question);
        EXPECT_EQ(answer.boxes[0].caption, "Uwaga !");
        EXPECT_EQ(answer.boxes[0].type, MB_YESNO | MB_ICONEXCLAMATION);
        EXPECT_EQ(accessesAtQuestion, accessesBefore) << "the bus waits for the answer";
        const Bytes stored(chip.memory().begin(), chip.memory().end());
        if (row.written) {
            EXPECT_EQ(stored, CopyFromImage(2048));
            ASSERT_EQ(answer.boxes.size(), 2u);
            EXPECT_EQ(answer.boxes[1].text, "Zapisywanie danych zakończone");
        } else {
            EXPECT_EQ(stored, chipBefore);
            EXPECT_EQ(answer.boxes.size(), 1u);
            EXPECT_EQ(port->accesses(), accessesBefore) << "nothing went on the bus";
        }
    }
}

TEST_F(Wykrywacz, NoLeavesTheLargeTypeUnapplied) {
    MessageBoxRecorder no(IDNO);
    WriteA24C32As(16); // "32"
    ASSERT_EQ(no.boxes.size(), 1u);
    EXPECT_NE(no.boxes[0].text.find("24C32?\nLiczba bajtów: 4096"), std::string::npos);
    EXPECT_EQ(programmerState.eepPages, 1) << "as before the question";
}

// A 24C32 in the socket written as a 24C64: the upper half lands on the lower
// one (the chip ignores the address bit it does not have), and the read-back
// says so.
TEST_F(Wykrywacz, AWriteThatDoesNotReadBackIsReported) {
    MessageBoxRecorder yes(IDYES);
    const Eeprom24cxx& chip = WriteA24C32As(32); // "64"
    const Bytes image = CopyFromImage(8192);
    int differing = 0;
    int first = -1;
    for (int i = 0; i < 8192; ++i) {
        if (image[static_cast<std::size_t>(i)] !=
            image[static_cast<std::size_t>(i % 4096 + 4096)]) {
            differing += 1;
            first = first < 0 ? i : first;
        }
    }
    ASSERT_GT(differing, 0);
    EXPECT_EQ(Bytes(chip.memory().begin(), chip.memory().end()),
              Bytes(image.begin() + 4096, image.end()));
    ASSERT_EQ(yes.boxes.size(), 2u);
    EXPECT_EQ(yes.boxes[1].text,
              "Weryfikacja nieudana\nRóżnych bajtów: " + std::to_string(differing) +
                  "\nPierwszy różny - " + StoppedAtText(first));
    EXPECT_EQ(yes.boxes[1].caption, "Uwaga !");
    EXPECT_TRUE(ImageUntouched());
}

} // namespace
