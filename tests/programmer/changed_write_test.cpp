// SPDX-License-Identifier: GPL-3.0-or-later
// Changed-only writes on simulated chips: the chip ends up equal to the bytes
// wanted, with one write cycle per differing page and none for the others.

#include "programmer/changed_write.h"
#include "simulated_line.h"
#include "tests/support/row_name.h"

#include <set>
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
        polling.now = [this] { return port->now(); };
    }
    AckPolling polling;
};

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
    std::set<int> differingPages;
    for (const int at : {0, count - 1, mid, mid + 1}) {
        wanted[static_cast<std::size_t>(at)] ^= 0x5A;
        differingPages.insert((row.from + at) / pageSize);
    }
    const ChangedWrite written =
        WriteChangedRange(*line, type, pageSize, row.from, wanted, polling);
    ASSERT_TRUE(written.ok()) << static_cast<int>(written.outcome.result);
    Bytes expected = before;
    std::copy(wanted.begin(), wanted.end(), expected.begin() + row.from);
    EXPECT_TRUE(Bytes(chip.memory().begin(), chip.memory().end()) == expected);
    EXPECT_EQ(written.plan.pagesWritten(), static_cast<int>(differingPages.size()));
    EXPECT_EQ(chip.writeCycles(), static_cast<std::uint64_t>(written.plan.pagesWritten()));
    EXPECT_EQ(written.outcome.bytesMoved, written.plan.bytesWritten());
    EXPECT_TRUE(BusIdle());

    // Written once more: nothing differs, nothing is written.
    const ChangedWrite again = WriteChangedRange(*line, type, pageSize, row.from, wanted, polling);
    ASSERT_TRUE(again.ok());
    EXPECT_TRUE(again.plan.nothingToDo());
    EXPECT_EQ(again.plan.pagesSkipped(), again.plan.pages);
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
    const Bytes wanted(64, 0x11);
    const ChangedWrite written = WriteChangedRange(*line, type, 16, 0, wanted, polling);
    EXPECT_EQ(written.outcome.transfer, Transfer::Load);
    EXPECT_EQ(written.outcome.result, TransferResult::NoAnswer);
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
    EXPECT_EQ(written.outcome.stoppedAt, 0x43);
    EXPECT_TRUE(BusIdle());
}

TEST_F(ChangedWriteFaults, AReadBackThatDiffersNamesTheFirstByte) {
    AddChip("24C16").setWriteProtected(true);
    Bytes wanted(256, 0xFF);
    wanted[0x21] = 1;
    wanted[0x22] = 1;
    wanted[0x90] = 2;
    const ChangedWrite written = WriteChangedRange(*line, type, 16, 0, wanted, polling);
    EXPECT_EQ(written.outcome.transfer, Transfer::Verify);
    EXPECT_EQ(written.outcome.result, TransferResult::Differs);
    EXPECT_EQ(written.outcome.firstDifference, 0x21);
    EXPECT_EQ(written.outcome.differences, 2) << "counted within the first read-back";
    EXPECT_TRUE(BusIdle());
}

TEST_F(ChangedWriteFaults, StoppedBetweenPagesSaysWhere) {
    Eeprom24cxx& chip = AddChip("24C16");
    Bytes wanted(256, 0xFF);
    wanted[0x05] = 0;
    wanted[0x35] = 0;
    int reports = 0;
    const TransferProgress stopAfterTheFirstPage = [&](int done, int) {
        // The compare read, the plan, then the first page written.
        return ++reports < 3 || done == 0;
    };
    const ChangedWrite written =
        WriteChangedRange(*line, type, 16, 0, wanted, polling, stopAfterTheFirstPage);
    EXPECT_EQ(written.outcome.result, TransferResult::Stopped);
    EXPECT_EQ(written.outcome.stoppedAt, 0x06);
    EXPECT_EQ(chip.writeCycles(), 1u);
    EXPECT_EQ(chip.memory()[0x35], 0xFF);
    EXPECT_TRUE(BusIdle());
}

} // namespace
