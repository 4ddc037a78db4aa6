// SPDX-License-Identifier: GPL-3.0-or-later
#include "line_fixture.h"
#include "tools/packet_list.h"

namespace {

// One step of an expected bus sequence.
struct Op {
    enum Kind { Start, Restart, Write, Read, Ack, Stop } kind;
    // Used by Write alone; the other kinds leave it at 0.
    int byte = 0;
};
// Short names let a table row read like bus traffic: {S, W(0xA0), P} is a START, one byte written
// and a STOP.
constexpr Op S{Op::Start}, RS{Op::Restart}, R{Op::Read}, A{Op::Ack}, P{Op::Stop};
constexpr Op W(int byte) {
    return {Op::Write, byte};
}

// Replays a sequence through the line's own primitives. The tests hand this to Accesses and
// compare the outcome with the port log, so expectations can be written as bus steps instead of
// port accesses.
void RunOps(IIC_line& line, const std::vector<Op>& ops) {
    for (const Op& op : ops) {
        // Takes the byte of a Read and is then dropped, since only the traffic is compared.
        std::int16_t v = 0;
        switch (op.kind) {
        case Op::Start:
            line.Start();
            break;
        case Op::Restart:
            line.RepeatedStart();
            break;
        case Op::Write:
            line.WriteByte(static_cast<std::int16_t>(op.byte));
            break;
        case Op::Read:
            line.ReadByte(v);
            break;
        case Op::Ack:
            line.Ack();
            break;
        case Op::Stop:
            line.Stop();
            break;
        }
    }
}

using Entries = std::vector<std::string>;

} // namespace

// GoogleTest builds a new fixture object for every test, so no entries, counts or mode carry over
// from one test to the next.
class PacketListTest : public LineFixture {
protected:
    PacketList list;
};

// Calls ExecutePacketList directly rather than through the list member, so that toSend can differ
// from the number of entries, as with -1 or with 2 out of 3. Read and write runs send START, walk
// the entries, do any reads and end with two STOPs. Without a mode there is one STOP and the
// entries are skipped.
TEST_F(PacketListTest, ExecutionRunsTheListExactlyAsComposed) {
    const struct {
        const char* name;
        Entries entries;
        std::int32_t toSend;
        // Counts only in read mode; the write row asks for 5 and reads nothing. An Ack goes
        // between reads but not after the last one, so two reads are R, A, R.
        int toRead;
        TransferMode mode;
        bool slaveAnswers;
        std::vector<Op> bus;
        // A read run yields the "********" marker first and then one line per byte, so zero reads
        // still yield the marker. The other modes append nothing.
        Entries appended;
        // This is toSend less the acknowledged bytes and the restarts that were walked. Three
        // entries with one restart and no answering slave leave 3 - 1 = 2. It is empty, not equal
        // to toSend, when nothing was counted down.
        std::optional<std::int32_t> remaining;
    } rows[] = {
        {"no mode: START and STOP only",
         {"10100000"},
         1,
         3,
         TransferMode::None,
         true,
         {S, P},
         {},
         std::nullopt},
        {"read, empty list, no reads",
         {},
         0,
         0,
         TransferMode::Read,
         true,
         {S, P, P},
         {"********"},
         std::nullopt},
        {"read one byte: no Ack after it",
         {},
         0,
         1,
         TransferMode::Read,
         true,
         {S, R, P, P},
         {"********", "00000000"},
         std::nullopt},
        {"24C02 random read of two bytes",
         {"10100000", "00000000", "*RSTART*", "10100001"},
         4,
         2,
         TransferMode::Read,
         true,
         {S, W(0xA0), W(0x00), RS, W(0xA1), R, A, R, P, P},
         {"********", "00000000", "00000000"},
         0},
        {"write mode: bytes then two STOPs",
         {"10100000", "00000111", "01011010"},
         3,
         5,
         TransferMode::Write,
         true,
         {S, W(0xA0), W(0x07), W(0x5A), P, P},
         {},
         0},
        {"unanswered bytes stay counted, the walk goes on",
         {"10100000", "*RSTART*", "00000001"},
         3,
         0,
         TransferMode::Write,
         false,
         {S, W(0xA0), RS, W(0x01), P, P},
         {},
         2},
        {"nothing acknowledged: the count is never shown",
         {"10100000", "00000001"},
         2,
         0,
         TransferMode::Write,
         false,
         {S, W(0xA0), W(0x01), P, P},
         {},
         std::nullopt},
        {"only the first toSendCount positions",
         {"00000001", "********", "00000011"},
         2,
         0,
         TransferMode::Write,
         true,
         {S, W(0x01), RS, P, P},
         {},
         0},
        {"negative count walks nothing",
         {"00000001", "00000010"},
         -1,
         0,
         TransferMode::Write,
         true,
         {S, P, P},
         {},
         std::nullopt},
        {"negative count in read mode",
         {"00000001"},
         -3,
         1,
         TransferMode::Read,
         true,
         {S, R, P, P},
         {"********", "00000000"},
         std::nullopt},
        {"odd characters read as ones",
         {"1010000x"},
         1,
         0,
         TransferMode::Write,
         true,
         {S, W(0xA1), P, P},
         {},
         0},
    };
    for (const auto& row : rows) {
        // Decides for this row whether written bytes are acknowledged, so it has to be set before
        // the run.
        statusAfter = row.slaveAnswers ? kAck : 0x00;
        // Drops the accesses of earlier rows, so the comparison covers this run alone.
        port->log.clear();
        const ExecutionResult run =
            ExecutePacketList(*line, row.entries, row.toSend, row.toRead, row.mode);
        EXPECT_EQ(port->log, Accesses(StatusAnswers(), [&](IIC_line& l) { RunOps(l, row.bus); }))
            << row.name;
        EXPECT_EQ(run.appended, row.appended) << row.name;
        EXPECT_EQ(run.remaining, row.remaining) << row.name;
    }
}

TEST_F(PacketListTest, StartsBlankAndComposesBitByBit) {
    EXPECT_EQ(list.byteViewText(), "");
    EXPECT_EQ(list.toSendViewText(), "");
    EXPECT_EQ(list.toReadViewText(), "");
    list.ToggleBit(0);
    EXPECT_EQ(list.byteViewText(), "00000001 $1 #1");
    list.ToggleBit(7);
    list.ToggleBit(5);
    // Bits 7, 5 and 0 are 128 + 32 + 1 = 161, which is a1 in hex.
    EXPECT_EQ(list.byteViewText(), "10100001 $a1 #161");
    // Toggling a set bit clears it again: 161 - 1 = 160.
    list.ToggleBit(0);
    EXPECT_EQ(list.composedByte(), 160);
}

TEST_F(PacketListTest, EntriesFromBoxesAndBack) {
    BitBoxes boxes{};
    EXPECT_EQ(EntryFromBoxes(boxes), "00000000");
    // Box 0 is the lowest bit and therefore the last character of the entry, while box 7 is the
    // first.
    boxes[7] = boxes[5] = boxes[0] = true;
    EXPECT_EQ(EntryFromBoxes(boxes), "10100001");
    EXPECT_EQ(BoxesFromEntry("10100001"), boxes);
    // Loading differs from sending here: the x leaves its box unset, whereas ExecutePacketList
    // sends an x as a one.
    EXPECT_EQ(BoxesFromEntry("1x100001")[6], false); // a box shows '1' only
}

TEST_F(PacketListTest, AddingInsertsBeforeTheSelectionAndCounts) {
    EXPECT_EQ(list.AddEntry(EntryFromBoxes({}), -1), 0);
    EXPECT_EQ(list.toSendViewText(), "1");
    list.AddEntry("11111111", -1);
    // Index 1 is the entry to insert in front of, and the new entry's own index comes back. An
    // index of -1 appends.
    EXPECT_EQ(list.AddEntry(std::string(kRestartEntry), 1), 1);
    EXPECT_EQ(list.AddEntry("00000011", 7), 3); // no such entry: at the end
    EXPECT_EQ(list.entries(), (Entries{"00000000", "*RSTART*", "11111111", "00000011"}));
    EXPECT_EQ(list.toSendCount(), 4);
    EXPECT_EQ(list.toSendViewText(), "4");
}

// Restart and marker entries hold no byte, so taking one returns nothing and leaves the composed
// byte and its view as they were.
TEST_F(PacketListTest, TakingLoadsByteEntriesOnly) {
    list.AddEntry("10100101", -1);
    list.AddEntry(std::string(kRestartEntry), -1);
    list.AddEntry(std::string(kReadMarkerEntry), -1);
    EXPECT_EQ(list.TakeEntry(-1), std::nullopt);
    EXPECT_EQ(list.TakeEntry(1), std::nullopt);
    EXPECT_EQ(list.TakeEntry(2), std::nullopt);
    EXPECT_EQ(list.byteViewText(), "");
    EXPECT_EQ(list.TakeEntry(0), BoxesFromEntry("10100101"));
    EXPECT_EQ(list.composedByte(), 165);
    EXPECT_EQ(list.byteViewText(), "10100101 $a5 #165");
    // Tried again now that a byte is loaded: a take that yields nothing must keep 165, not clear
    // it.
    list.TakeEntry(1);
    EXPECT_EQ(list.composedByte(), 165);
}

TEST_F(PacketListTest, DeletingCountsDownWithoutALowerBound) {
    list.AddEntry("00000001", -1);
    statusAfter = kAck;
    list.SetMode(TransferMode::Read);
    list.MoreReads();
    list.Execute(*line); // appends "********" and one byte, not counted
    // An assertion that stops the test, because the deletions below need indexes 1 and 2 to exist.
    ASSERT_EQ(list.entries().size(), 3u);
    EXPECT_FALSE(list.DeleteEntry(-1));
    // The run had counted the view down to 0. Even a delete that removes nothing makes it show the
    // stored count again.
    EXPECT_EQ(list.toSendViewText(), "1");
    EXPECT_TRUE(list.DeleteEntry(2));
    EXPECT_TRUE(list.DeleteEntry(1));
    // Each deletion lowers the count by one, including those of result lines that never raised it:
    // 1 - 2 = -1.
    EXPECT_EQ(list.toSendCount(), -1);
    EXPECT_EQ(list.toSendViewText(), "-1");
    EXPECT_EQ(list.entries(), Entries{"00000001"});

    port->log.clear();
    list.Execute(*line); // walks nothing
    EXPECT_EQ(port->log, Accesses(StatusAnswers(), [](IIC_line& l) { RunOps(l, {S, R, P, P}); }));

    list.ToggleBit(3);
    // Empties the entries and resets the count only; the composed byte, the number of reads and
    // the mode are kept.
    list.DeleteAll();
    EXPECT_TRUE(list.entries().empty());
    EXPECT_EQ(list.toSendViewText(), "0");
    EXPECT_EQ(list.composedByte(), 8);
    EXPECT_EQ(list.toReadCount(), 1);
    EXPECT_EQ(list.mode(), TransferMode::Read);
}

TEST_F(PacketListTest, ReadCountStaysWithinZeroTo256) {
    list.FewerReads();
    EXPECT_EQ(list.toReadViewText(), "0");
    // 300 steps go 44 past the limit of 256, so a missing upper bound would show.
    for (int i = 0; i < 300; ++i) {
        list.MoreReads();
    }
    EXPECT_EQ(list.toReadCount(), 256);
    EXPECT_EQ(list.toReadViewText(), "256");
    list.FewerReads();
    EXPECT_EQ(list.toReadViewText(), "255");
}

TEST_F(PacketListTest, LinesOfARunAreWalkedAsMarkersNextTime) {
    statusAfter = kAck;
    list.AddEntry("00000001", -1); // A
    list.AddEntry("00000010", -1); // B
    list.SetMode(TransferMode::Read);
    list.MoreReads();
    const ExecutionResult first = list.Execute(*line);
    EXPECT_EQ(first.remaining, 0);
    EXPECT_EQ(list.toSendViewText(), "0");
    // Only the view follows the run's remaining count. The stored count stays at 2, so the same
    // entries can be sent again.
    EXPECT_EQ(list.toSendCount(), 2);
    list.AddEntry("00000011", -1); // C, after the result line
    EXPECT_EQ(list.entries(),
              (Entries{"00000001", "00000010", "********", "00000000", "00000011"}));
    port->log.clear();
    // Adding C raised the count to 3, but the list now has five lines. The walk therefore covers
    // A, B and the marker, which goes out as a repeated START, and ends before the old result line
    // and C.
    list.Execute(*line);
    EXPECT_EQ(port->log, Accesses(StatusAnswers(), [](IIC_line& l) {
                  RunOps(l, {S, W(1), W(2), RS, R, P, P});
              }));
}
