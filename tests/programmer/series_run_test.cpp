// SPDX-License-Identifier: GPL-3.0-or-later
// The course of a series without the bus: polls in, results in, phases,
// counters and serial numbers out.

#include "programmer/series_run.h"
#include "tests/support/row_name.h"

#include <gtest/gtest.h>

namespace {

// Drives SeriesRun by hand: poll() reports whether a chip answered, finish() reports how
// programming went, and the phase, counters and next serial number are checked in between. Two
// answers in a row lead from AwaitChip to Program, finish() leads to AwaitRemoval, and two silent
// polls lead back to AwaitChip. The run ends by stop(), by reaching its count, or when the next
// number no longer fits the serial field. The settings built here use a field one decimal digit
// wide, so 9 is the largest number, and a count of 0 sets no limit.
SeriesSettings Numbered(std::uint64_t start, std::uint64_t step, int count = 0) {
    SeriesSettings settings;
    settings.serial = SerialField{0, 1, SerialFormat::Dec};
    settings.start = start;
    settings.step = step;
    settings.count = count;
    return settings;
}

// The same answer to `times` polls in a row.
void Polls(SeriesRun& run, bool answers, int times) {
    for (int i = 0; i < times; ++i) {
        run.poll(answers);
    }
}

TEST(SeriesRun, AChipIsProgrammedOnceThenAwaitsItsRemoval) {
    SeriesRun run(Numbered(3, 2));
    EXPECT_EQ(run.phase(), SeriesPhase::AwaitChip);
    run.poll(true);
    run.poll(false); // a contact that bounced: starts over
    run.poll(true);
    EXPECT_EQ(run.phase(), SeriesPhase::AwaitChip) << "one answer in a row is not enough";
    run.poll(true);
    ASSERT_EQ(run.phase(), SeriesPhase::Program);
    EXPECT_EQ(run.serial(), 3u);
    // A verified chip uses up its number, so the next one is 3 + 2 = 5.
    run.finish(true);
    EXPECT_EQ(run.serial(), 5u);
    // Two answers would start a chip in AwaitChip; ten here must not, because the finished chip
    // has not left the socket yet.
    Polls(run, true, 10);
    EXPECT_EQ(run.phase(), SeriesPhase::AwaitRemoval) << "the same chip still in the socket";
    Polls(run, false, 2);
    EXPECT_EQ(run.phase(), SeriesPhase::AwaitChip);
    EXPECT_EQ(run.done(), 1);
    EXPECT_EQ(run.failed(), 0);
}

TEST(SeriesRun, AFailedChipIsCountedAndLeavesItsNumber) {
    SeriesRun run(Numbered(7, 1));
    Polls(run, true, 2);
    run.finish(false);
    EXPECT_EQ(run.failed(), 1);
    EXPECT_EQ(run.done(), 0);
    // A failed chip does not advance the number: 7 is offered again and becomes 8 only after the
    // next chip verifies.
    EXPECT_EQ(run.serial(), 7u);
    Polls(run, false, 2);
    Polls(run, true, 2);
    run.finish(true);
    EXPECT_EQ(run.serial(), 8u);
    EXPECT_EQ(run.done(), 1);
}

TEST(SeriesRun, StopWaitsForTheChipInProgress) {
    SeriesRun run(Numbered(1, 1));
    Polls(run, true, 2);
    // In Program the stop is only remembered; finish() still counts the chip and then ends the run
    // without waiting for its removal.
    run.stop();
    EXPECT_EQ(run.phase(), SeriesPhase::Program) << "never in the middle of a chip";
    run.finish(true);
    EXPECT_EQ(run.phase(), SeriesPhase::Finished);
    EXPECT_EQ(run.end(), SeriesEnd::Stopped);
    EXPECT_EQ(run.done(), 1);

    SeriesRun waiting(Numbered(1, 1));
    // With no chip in progress the stop takes effect at once, with no further poll needed.
    waiting.stop();
    EXPECT_EQ(waiting.end(), SeriesEnd::Stopped);
}

struct EndRow {
    const char* name;
    SeriesSettings settings;
    int verified; // chips verified before it ends
    SeriesEnd end;
};

// The first row uses numbers 1 to 3, well inside the one-digit field, so its count is what ends
// it. The other rows have no count and end when the next number would be 10.
const EndRow kEnds[] = {
    {"CountOfVerifiedChips", Numbered(1, 1, 3), 3, SeriesEnd::CountReached},
    {"LastNumberOfTheField", Numbered(7, 1), 3, SeriesEnd::SerialsUsedUp}, // 7, 8, 9
    {"StepPastTheField", Numbered(5, 5), 1, SeriesEnd::SerialsUsedUp},     // 5, then 10
};

class SeriesEnds : public ::testing::TestWithParam<EndRow> {};

TEST_P(SeriesEnds, AfterTheLastVerifiedChip) {
    const EndRow& row = GetParam();
    SeriesRun run(row.settings);
    for (int i = 0; i < row.verified; ++i) {
        // Catches a run that ends too early: before each further chip it must be waiting again.
        ASSERT_EQ(run.phase(), SeriesPhase::AwaitChip) << "chip " << i;
        Polls(run, true, 2);
        run.finish(true);
        // After the last chip these polls reach a run that is already finished, and must not bring
        // it back to AwaitChip.
        Polls(run, false, 2);
    }
    EXPECT_EQ(run.phase(), SeriesPhase::Finished);
    EXPECT_EQ(run.end(), row.end);
    EXPECT_EQ(run.done(), row.verified);
}

INSTANTIATE_TEST_SUITE_P(Ends, SeriesEnds, ::testing::ValuesIn(kEnds), ByRowName());

TEST(SeriesRun, AFirstNumberTooLargeEndsAtOnce) {
    // 10 needs two digits, so the run is finished from construction and never asks for a chip.
    SeriesRun run(Numbered(10, 1));
    EXPECT_EQ(run.phase(), SeriesPhase::Finished);
    EXPECT_EQ(run.end(), SeriesEnd::SerialsUsedUp);
}

} // namespace
