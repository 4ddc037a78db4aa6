// SPDX-License-Identifier: GPL-3.0-or-later
// Changed-only writes on simulated chips: the chip ends up equal to the bytes
// wanted, with one write cycle per differing page and none for the others.

#include "programmer/changed_write.h"
#include "sim/simulated_adapter.h"
#include "sim/vcd_trace.h"
#include "simulated_line.h"
#include "tests/support/row_name.h"
#include "tests/support/temp_folder.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

namespace {

// The chip of each type, the whole of it or a range that starts and ends
// inside a page.
struct ChangedRow {
    const char* name;
    const char* type;
    int from;
    int count; // 0: the whole chip
};

// The ranges start and end inside a page: 0x0F5 + 0x217 ends at 0x30C, 0xFF01 + 0xF0 at 0xFFF1, so
// pages at both ends are shared with bytes that must not change.
const ChangedRow kRows[] = {
    {"24C02", "24C02", 0, 0},
    {"24C04", "24C04", 0, 0},
    {"24C08", "24C08", 0, 0},
    {"24C16", "24C16", 0, 0},
    {"24C16Range", "24C16", 0x0F5, 0x217},
    {"24C32", "24C32", 0, 0},
    {"24C64", "24C64", 0, 0},
    {"24C128", "24C128", 0, 0},
    {"24C256", "24C256", 0, 0},
    {"24C512", "24C512", 0, 0},
    {"24C512Range", "24C512", 0xFF01, 0xF0},
};

class ChangedWriteTest : public SimulatedLine, public ::testing::WithParamInterface<ChangedRow> {
protected:
    void SetUp() override {
        SimulatedLine::SetUp();
        // Time for the polling comes from the simulated port, so waiting for a write cycle depends
        // on simulated time and not on the speed of the machine.
        polling.now = [this] { return port->now(); };
    }
    AckPolling polling;
};

// The expected pages are worked out here from the addresses, apart from the plan, and then
// compared with the plan and with the cycles the chip itself counted.
TEST_P(ChangedWriteTest, WritesOnlyTheDifferingPages) {
    const ChangedRow& row = GetParam();
    const ChipType type = *FindChipType(row.type);
    const int count = row.count > 0 ? row.count : type.size();
    const Bytes before = Pattern(static_cast<std::size_t>(type.size()), 3);
    Eeprom24cxx& chip = AddChip(row.type, before);
    // A byte at each end of the range, two in one page, one in the middle.
    Bytes wanted(before.begin() + row.from, before.begin() + row.from + count);
    const int mid = count / 2;
    const int pageSize = type.pageSize;
    // A set, because changed bytes may share a page. For 24C16Range with 16-byte pages the
    // addresses are 0xF5, 0x30B, 0x200 and 0x201, in pages 15, 48 and 32: three pages for four
    // bytes.
    std::set<int> differingPages;
    for (const int at : {0, count - 1, mid, mid + 1}) {
        // XOR with a value other than 0 changes the byte whatever it was, so all four really
        // differ.
        wanted[static_cast<std::size_t>(at)] ^= 0x5A;
        differingPages.insert((row.from + at) / pageSize);
    }
    const ChangedWrite written =
        WriteChangedRange(*line, type, pageSize, row.from, wanted, polling);
    ASSERT_TRUE(written.ok()) << static_cast<int>(written.outcome.result);
    // Starts from the whole old chip, so a write outside the range would be found too.
    Bytes expected = before;
    std::copy(wanted.begin(), wanted.end(), expected.begin() + row.from);
    EXPECT_TRUE(Bytes(chip.memory().begin(), chip.memory().end()) == expected);
    EXPECT_EQ(written.plan.pagesWritten(), static_cast<int>(differingPages.size()));
    EXPECT_EQ(chip.writeCycles(), static_cast<std::uint64_t>(written.plan.pagesWritten()));
    // Includes equal bytes that lie between two differences of one page.
    EXPECT_EQ(written.outcome.bytesMoved, written.plan.bytesWritten());
    EXPECT_TRUE(BusIdle());

    // Written once more: nothing differs, nothing is written.
    const ChangedWrite again = WriteChangedRange(*line, type, pageSize, row.from, wanted, polling);
    ASSERT_TRUE(again.ok());
    EXPECT_TRUE(again.plan.nothingToDo());
    EXPECT_EQ(again.plan.pagesSkipped(), again.plan.pages);
    // The chip's counter runs on over both calls, so the unchanged number shows that the second
    // one started no cycle.
    EXPECT_EQ(chip.writeCycles(), static_cast<std::uint64_t>(written.plan.pagesWritten()));
}

INSTANTIATE_TEST_SUITE_P(AllTypes, ChangedWriteTest, ::testing::ValuesIn(kRows), ByRowName());

class ChangedWriteFaults : public SimulatedLine {
protected:
    void SetUp() override {
        SimulatedLine::SetUp();
        polling.now = [this] { return port->now(); };
    }
    AckPolling polling;
    const ChipType type = *FindChipType("24C16");
};

TEST_F(ChangedWriteFaults, AMissingChipFailsTheCompareAndWritesNothing) {
    // No chip is added to the line, so nobody acknowledges the first read.
    const Bytes wanted(64, 0x11);
    const ChangedWrite written = WriteChangedRange(*line, type, 16, 0, wanted, polling);
    EXPECT_EQ(written.outcome.transfer, Transfer::Load);
    EXPECT_EQ(written.outcome.result, TransferResult::NoAnswer);
    // The plan is also empty when the compare failed. nothingToDo() therefore means an equal chip
    // only together with ok().
    EXPECT_TRUE(written.plan.nothingToDo());
    EXPECT_TRUE(BusIdle());
}

TEST_F(ChangedWriteFaults, AWriteCycleThatNeverEndsIsNamedWithItsPage) {
    Eeprom24cxx& chip = AddChip("24C16");
    chip.neverEndWriteCycle();
    Bytes wanted(256, 0xFF);
    wanted[0x43] = 0;
    const ChangedWrite written = WriteChangedRange(*line, type, 16, 0, wanted, polling);
    EXPECT_EQ(written.outcome.result, TransferResult::WriteCycleEndless);
    // The address is that of the run being written, 0x43, not the start of its page, 0x40.
    EXPECT_EQ(written.outcome.stoppedAt, 0x43);
    EXPECT_TRUE(BusIdle());
}

TEST_F(ChangedWriteFaults, AReadBackThatDiffersNamesTheFirstByte) {
    // The protected chip raises no error during the write; that nothing was stored comes out only
    // in the read-back.
    AddChip("24C16").setWriteProtected(true);
    Bytes wanted(256, 0xFF);
    wanted[0x21] = 1;
    wanted[0x22] = 1;
    wanted[0x90] = 2;
    const ChangedWrite written = WriteChangedRange(*line, type, 16, 0, wanted, polling);
    EXPECT_EQ(written.outcome.transfer, Transfer::Verify);
    EXPECT_EQ(written.outcome.result, TransferResult::Differs);
    EXPECT_EQ(written.outcome.firstDifference, 0x21);
    // 0x21 and 0x22 are read back together. 0x90 lies too far away to join them, and the verify
    // ends at the first read that differs, so the third byte is not counted.
    EXPECT_EQ(written.outcome.differences, 2) << "counted within the first read-back";
    EXPECT_TRUE(BusIdle());
}

TEST_F(ChangedWriteFaults, StoppedBetweenPagesSaysWhere) {
    Eeprom24cxx& chip = AddChip("24C16");
    Bytes wanted(256, 0xFF);
    wanted[0x05] = 0;
    wanted[0x35] = 0;
    int reports = 0;
    // Returning false stops the write. The first two reports always go on; from the third on, the
    // answer is false as soon as done is above 0.
    const TransferProgress stopAfterTheFirstPage = [&](int done, int) {
        // The compare read, the plan, then the first page written.
        return ++reports < 3 || done == 0;
    };
    const ChangedWrite written =
        WriteChangedRange(*line, type, 16, 0, wanted, polling, {stopAfterTheFirstPage, {}});
    EXPECT_EQ(written.outcome.result, TransferResult::Stopped);
    // One past the last byte written, 0x05. The run at 0x35 was never started, so the chip counts
    // one cycle and still holds 0xFF there.
    EXPECT_EQ(written.outcome.stoppedAt, 0x06);
    EXPECT_EQ(chip.writeCycles(), 1u);
    EXPECT_EQ(chip.memory()[0x35], 0xFF);
    EXPECT_TRUE(BusIdle());
}

// The bus as a protocol decoder sees it: of all the transactions of a
// changed-only write, only two carry data to the chip, one byte each, at the
// two addresses that differ.
TEST_F(ChangedWriteFaults, ADecoderSeesOnlyTheDifferingBytesWritten) {
    if (std::system("command -v sigrok-cli > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "sigrok-cli is not installed";
    }
    TempFolder folder;
    const std::string trace = folder.path("changed.vcd");
    const Bytes before = Pattern(2048, 23);
    Eeprom24cxx& chip = AddChip("24C16", before);
    // An empty string means success; otherwise the text shows up in the failure.
    ASSERT_EQ(AttachVcdTrace(*port, trace), "");
    Bytes wanted = before;
    wanted[0x123] ^= 0xFF;
    wanted[0x5F0] ^= 0xFF;
    ASSERT_TRUE(WriteChangedRange(*line, type, 16, 0, wanted, polling).ok());
    EXPECT_TRUE(Bytes(chip.memory().begin(), chip.memory().end()) == wanted);
    port->setTrace(nullptr); // finishes the file
    const std::string decoded = folder.path("changed.txt");
    const std::string command =
        "sigrok-cli -I vcd -i '" + trace +
        "' -P i2c:scl=scl:sda=sda -A i2c=start:stop:address-write:data-write"
        " > '" +
        decoded + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << folder.text("changed.txt");
    // Each transaction: its address byte and the bytes written after it.
    std::vector<std::vector<std::string>> writes;
    std::vector<std::string> current;
    std::istringstream lines(folder.text("changed.txt"));
    for (std::string l; std::getline(lines, l);) {
        // Cuts off the decoder's name, the colon and the space, leaving texts such as "Start" or
        // "Data write: 23".
        const std::string what = l.substr(l.find(':') + 2);
        if (what == "Start") {
            // Also runs at a repeated start, so the word address sent ahead of a read is dropped
            // and the read does not count as a write.
            current.clear();
        } else if (what.starts_with("Address write: ") || what.starts_with("Data write: ")) {
            // Polls for the end of a write cycle leave just the address byte here, too few to
            // count as a write below.
            current.push_back(what.substr(what.find(": ") + 2));
        } else if (what == "Stop" && current.size() > 2) { // address, word address, data
            writes.push_back(current);
        }
    }
    const auto hex = [](int value) {
        char text[3];
        std::snprintf(text, sizeof text, "%02X", value);
        return std::string(text);
    };
    // The 24C16 takes the upper three address bits in its device address: 0x123 is block 1, so
    // 0x50 + 1 = 51 and word 23; 0x5F0 is block 5, so 55 and F0. Three entries each mean one data
    // byte.
    EXPECT_EQ(writes, (std::vector<std::vector<std::string>>{{"51", "23", hex(wanted[0x123])},
                                                             {"55", "F0", hex(wanted[0x5F0])}}));
}

} // namespace
