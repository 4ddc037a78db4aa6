// SPDX-License-Identifier: GPL-3.0-or-later
// The IIC operations dialog driven by its buttons on the simulated bus.

#include "sim/plain_device.h"
#include "tests/tools/dialogs/dialog_fixture.h"
#include "tools/dialogs/detection_dialog.h"
#include "tools/dialogs/iic_dialog.h"
#include "tools/dialogs/iic_dialog_command.h"
#include "tools/dialogs/number_convert_dialog.h"

#include <QComboBox>

namespace {

using D = tirveskIICDlg;

// The five displays and the edit as shown, in one value a test can compare.
struct Displays {
    std::string edit, received, log, bits, number, chip;
    bool operator==(const Displays&) const = default;
};

// The values are matched to the members by position, so the order here must follow the declaration
// in Displays: edit, received, log, bits, number, chip. A swapped pair would still compile, as all
// six are strings. A default Displays{} holds six empty strings and so stands for a dialog that
// shows nothing yet.
Displays Shown(TDialog& dlg) {
    return {ControlText(dlg, D::kSendEdit),      ControlText(dlg, D::kReceived),
            ControlText(dlg, D::kLog),           ControlText(dlg, D::kAddressBits),
            ControlText(dlg, D::kAddressNumber), ControlText(dlg, D::kChipType)};
}

void SendTyped(TDialog& dlg, const std::string& typed) {
    TypeText(dlg, D::kSendEdit, typed);
    Click(dlg, D::kSend);
}

} // namespace

// GoogleTest builds dlg before SetUp and destroys it after TearDown, so both brush counts are
// taken while the object exists. Each test calls Create itself, after putting its devices on the
// bus.
class IicDialogTest : public DialogFixture {
protected:
    tirveskIICDlg dlg{nullptr};
};

TEST_F(IicDialogTest, OpensEmptyAndLogsTheExampleRandomRead) {
    AddChip("24C02", {17, 18});
    dlg.Create();
    EXPECT_EQ(Shown(dlg), Displays{});

    // 160 is binary 10100000, the chip's address with the lowest bit 0 for writing; the 0 after it
    // sets the position to read from. The repeated start and 161, the same address with the lowest
    // bit 1, turn to reading without a stop between. The log marks sent bytes with # and received
    // ones with *.
    Click(dlg, D::kStart);
    SendTyped(dlg, "160");
    SendTyped(dlg, "0");
    Click(dlg, D::kRepeatedStart);
    SendTyped(dlg, "161");
    Click(dlg, D::kReceive);
    EXPECT_EQ(ControlText(dlg, D::kReceived), "17");
    Click(dlg, D::kAck);
    Click(dlg, D::kReceive);
    Click(dlg, D::kStop);
    EXPECT_EQ(ControlText(dlg, D::kLog), "|-START->#160->#0->RSTART->#161->*17->ACK->*18->STOP-|");
    EXPECT_EQ(ControlText(dlg, D::kReceived), "18");
    EXPECT_TRUE(boxes.boxes.empty());
}

// No device is added, so nothing acknowledges 160 and ERROR takes the place of #160 in the log.
TEST_F(IicDialogTest, UnansweredByteLogsErrorWithoutItsValue) {
    dlg.Create();
    Click(dlg, D::kStart);
    SendTyped(dlg, "160");
    EXPECT_EQ(ControlText(dlg, D::kLog), "|-START->ERROR");
    EXPECT_EQ(ControlText(dlg, D::kSendEdit), "160") << "the edit keeps its text";
}

TEST_F(IicDialogTest, SendReadsTheEditLikeAnyNumberField) {
    // Without a device that answers address 0, both sends below would log ERROR and the test could
    // not show that an empty edit and a bare "0x" are each read as 0.
    port->bus().add<PlainDevice>(std::uint8_t{0x00}); // acknowledges its address 0
    dlg.Create();
    Click(dlg, D::kStart);
    SendTyped(dlg, "");
    Click(dlg, D::kStop);
    TypeText(dlg, D::kSendEdit, "1234");
    EXPECT_EQ(ControlText(dlg, D::kSendEdit), "123") << "three characters at most";
    Click(dlg, D::kStart);
    SendTyped(dlg, "0x");
    EXPECT_EQ(ControlText(dlg, D::kLog), "|-START->#0->STOP-||-START->#0");
}

TEST_F(IicDialogTest, NumberOutsideAByteIsRefusedAndNeitherSentNorLogged) {
    AddChip("24C02");
    dlg.Create();
    Click(dlg, D::kStart);
    for (const char* typed : {"-1", "256", "999"}) {
        // Read again for each value, after the start condition has already used the bus, so the
        // comparison covers this one send alone.
        const std::uint64_t accesses = port->accesses();
        SendTyped(dlg, typed);
        EXPECT_EQ(port->accesses(), accesses) << typed << ": nothing on the bus";
        EXPECT_EQ(ControlText(dlg, D::kLog), "|-START") << typed;
        EXPECT_EQ(ControlText(dlg, D::kSendEdit), typed);
    }
    // An ASSERT, because the lines below index the first box and must not run on an empty list.
    ASSERT_EQ(boxes.boxes.size(), 3u);
    EXPECT_EQ(boxes.boxes[0].caption, "Uwaga !");
    EXPECT_EQ(boxes.boxes[0].text, "Liczba -1 nie mieści się w jednym bajcie.\nPodaj liczbę od 0 "
                                   "do 255. Nic nie zostało wysłane.");
    EXPECT_EQ(boxes.boxes[0].owner, dlg.GetDialogWidget());
}

TEST_F(IicDialogTest, NewLogStartsAFreshLogAndKeepsTheOtherDisplays) {
    AddChip("24C02", {17});
    dlg.Create();
    Click(dlg, D::kStart);
    SendTyped(dlg, "161");
    Click(dlg, D::kReceive);
    Click(dlg, D::kNewLog);
    EXPECT_EQ(ControlText(dlg, D::kLog), "");
    EXPECT_EQ(ControlText(dlg, D::kReceived), "17");
    // The transaction goes on across the new log, so its first entry is a bare "->ACK" with no
    // start before it.
    Click(dlg, D::kAck);
    EXPECT_EQ(ControlText(dlg, D::kLog), "->ACK");
}

TEST_F(IicDialogTest, ConverterSetsTheAddressShownAfterIt) {
    dlg.Create();
    // Queued before the click, since the converter opens and runs these steps while the click is
    // still being handled.
    script.Then([&](TDialog& converter) {
        EXPECT_EQ(converter.GetResId(), przelicz::kResource);
        ExpectOwnedThrough(converter, dlg, D::kSendEdit);
        Click(converter, przelicz::kDec);
        TypeText(converter, przelicz::kNumberEdit, "160");
        Click(converter, IDOK);
    });
    Click(dlg, D::kConvert);
    EXPECT_EQ(ControlText(dlg, D::kAddressBits), "10100000");
    EXPECT_EQ(ControlText(dlg, D::kAddressNumber), "$0a0H  #160");
    EXPECT_EQ(ControlText(dlg, D::kChipType), "") << "only Wykryj shows the chip type";
}

TEST_F(IicDialogTest, ConverterLeftWithoutAChoiceShowsTheEmptyAddressAs255) {
    dlg.Create();
    script.Then([](TDialog& converter) { PressEscape(converter); });
    Click(dlg, D::kConvert);
    // The empty address gives no bits but still a number, so #255 here doesn't mean that 11111111
    // was chosen.
    EXPECT_EQ(ControlText(dlg, D::kAddressBits), "");
    EXPECT_EQ(ControlText(dlg, D::kAddressNumber), "$0ffH  #255");
}

TEST_F(IicDialogTest, DetectionSetsTheAddressAndTheChipTypeShownAfterIt) {
    port->bus().add<Eeprom24cxx>(*FindChipType("24C16"), std::uint8_t{0xA0});
    dlg.Create();
    script.Then([&](TDialog& detection) {
        EXPECT_EQ(detection.GetResId(), wykrywacz::kResource);
        ExpectOwnedThrough(detection, dlg, D::kSendEdit);
        Click(detection, wykrywacz::kDetect);
        auto* list = qobject_cast<QComboBox*>(detection.GetDlgItem(wykrywacz::kAddressList));
        ASSERT_NE(list, nullptr);
        // findText gives -1 when detection didn't list the address; that clears the selection, and
        // the expectations after the click then fail.
        list->setCurrentIndex(list->findText("10100000"));
        Click(detection, IDOK);
    });
    Click(dlg, D::kDetect);
    EXPECT_EQ(ControlText(dlg, D::kAddressBits), "10100000");
    EXPECT_EQ(ControlText(dlg, D::kAddressNumber), "$0a0H  #160");
    EXPECT_EQ(ControlText(dlg, D::kChipType), "24C16");
}

// The page count and address are set directly and the dialog is left with Escape, so the displays
// must come from that shared state. A count of 1 shows 24C02, 256 shows 24C512, 0 shows *BRAK* and
// the unmatched 3 shows ERROR. The number has a 0 before unpadded hex digits: 5 gives $05H, 160
// gives $0a0H.
TEST_F(IicDialogTest, DetectShowsTheAddressAndTheChipTypeHoweverItCloses) {
    const struct {
        std::int16_t pages;
        const char* address;
        const char* bits;
        const char* number;
        const char* chip;
    } rows[] = {
        {0, "", "", "$0ffH  #255", "*BRAK*"},
        {1, "10100000", "10100000", "$0a0H  #160", "24C02"},
        {256, "10100110", "10100110", "$0a6H  #166", "24C512"},
        {3, "00000101", "00000101", "$05H  #5", "ERROR"},
    };
    // One dialog serves all rows, so each row also proves that the previous row's texts are
    // replaced.
    dlg.Create();
    for (const auto& row : rows) {
        programmerState.eepPages = row.pages;
        SetActiveAddress(row.address);
        script.Then([](TDialog& detection) { PressEscape(detection); });
        Click(dlg, D::kDetect);
        EXPECT_EQ(ControlText(dlg, D::kAddressBits), row.bits) << row.pages;
        EXPECT_EQ(ControlText(dlg, D::kAddressNumber), row.number) << row.pages;
        EXPECT_EQ(ControlText(dlg, D::kChipType), row.chip) << row.pages;
    }
}

TEST_F(IicDialogTest, PacketDialogChangesNoneOfTheDisplays) {
    AddChip("24C02", {17});
    SetActiveAddress("10100000");
    dlg.Create();
    // Detection and the send fill displays first; comparing empty ones would not notice a packet
    // dialog that cleared them.
    script.Then([](TDialog& detection) { PressEscape(detection); });
    Click(dlg, D::kDetect);
    SendTyped(dlg, "5");
    const Displays before = Shown(dlg);
    script.Then([&](TDialog& packets) {
        EXPECT_EQ(packets.GetResId(), 30085);
        ExpectOwnedThrough(packets, dlg, D::kSendEdit);
        PressEscape(packets);
    });
    Click(dlg, D::kPacket);
    EXPECT_EQ(Shown(dlg), before);
}

TEST_F(IicDialogTest, EnterInTheEditClosesThroughKoniecAndSendsNothing) {
    AddChip("24C02");
    // Taken after the chip is added, so only what the dialog does can change the count.
    const std::uint64_t accesses = port->accesses();
    script.Then([](TDialog& opened) {
        TypeText(opened, D::kSendEdit, "5");
        PressEnter(opened, D::kSendEdit);
        EXPECT_FALSE(opened.IsOpen());
    });
    // Execute returns once the scripted Enter has closed this temporary dialog; the fixture's own
    // dlg is never created here.
    EXPECT_EQ(tirveskIICDlg(nullptr).Execute(), IDOK);
    EXPECT_EQ(port->accesses(), accesses);
}

TEST_F(IicDialogTest, TheBusCommandOpensAFreshDialogEachTime) {
    AddChip("24C02");
    script.Then([](TDialog& first) {
        EXPECT_EQ(first.GetResId(), D::kResource);
        Click(first, D::kStart);
        TypeText(first, D::kSendEdit, "160");
        Click(first, IDOK);
    });
    // The scripts run in the order queued, one for each opening. The first dialog leaves a start
    // in its log and 160 in its edit, so any state carried over would show up in the second.
    script.Then([](TDialog& second) { EXPECT_EQ(Shown(second), Displays{}); });
    RunIICOperationsDialog(nullptr);
    RunIICOperationsDialog(nullptr);
}
