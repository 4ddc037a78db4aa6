// SPDX-License-Identifier: GPL-3.0-or-later
// Chip load and write on a recording port: the exact bus work of each chip
// type, the refusals, and where a silent chip ends a transfer.

#include "bus/chip_types.h"
#include "programmer/dialogs/programmer_messages.h"
#include "programmer/image_transfer.h"
#include "programmer/memory_image.h"
#include "state/programmer_state.h"
#include "tests/programmer/patterned_image.h"
#include "tests/support/recorded_line.h"
#include "type_choice.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using Header = std::vector<int>;

// START, device byte and address byte(s) of byte `offset` of block b, as the
// chip type calls for.
Header Addressing(bool twoAddressBytes, int block, int offset) {
    // A two-byte chip takes the block number as its high address byte and keeps device byte 0xA0:
    // block 15, offset 0x20 gives A0 0F 20. A one-byte chip has no room for it there, so the block
    // goes into the device byte above the read/write bit: block 3 gives 0xA6, followed by the
    // offset alone.
    if (twoAddressBytes) {
        return {0xA0, block, offset};
    }
    return {(0xA0 + 2 * block) & 0xFF, offset};
}

// The header goes out in write form to set the chip's address counter, and the repeated START
// keeps that position while turning to the read form, header[0] + 1. All bytes but the last are
// acknowledged. The missing acknowledge tells the chip to stop sending and let go of SDA, without
// which the STOP could not be formed.
void ReadBlockSteps(IIC_line& l, const Header& header, int count) {
    l.Start();
    for (int byte : header) {
        l.WriteByte(static_cast<std::int16_t>(byte));
    }
    l.RepeatedStart();
    l.WriteByte(static_cast<std::int16_t>(header[0] + 1));
    for (int i = 0; i < count; ++i) {
        std::int16_t value = 0;
        l.ReadByte(value);
        if (i + 1 < count) {
            l.Ack();
        }
    }
    l.Stop();
    l.sdaLow(); // the bus is free again
}

// After the last block: the chip must still answer its device byte, and
// the bus is free.
void ConfirmSteps(IIC_line& l, int device) {
    l.Start();
    l.WriteByte(static_cast<std::int16_t>(device));
    l.Stop();
    l.sdaLow();
}

// One page write and a single round of polling. The caller must keep count within one page, since
// a 24Cxx wraps round to the start of the page instead of going on to the next. The data pointer
// must have count bytes behind it.
void WritePageSteps(IIC_line& l, const Header& header, const std::uint8_t* data, int count) {
    l.Start();
    for (int byte : header) {
        l.WriteByte(static_cast<std::int16_t>(byte));
    }
    for (int j = 0; j < count; ++j) {
        l.WriteByte(data[j]);
    }
    l.Stop();
    l.Start(); // acknowledge polling, answered at once here
    // The poll sends the device byte alone, with no address or data after it, so an acknowledge
    // shows that the write cycle has ended and the STOP starts no new one.
    l.WriteByte(static_cast<std::int16_t>(header[0]));
    l.Stop();
    l.sdaLow(); // the bus is free again
}

// The programmer state and the memory image are shared by the whole program, so both are reset
// before and after each test. The image is filled with a pattern so that a stray store into it
// shows up in ImageUntouched or in a comparison with kImageBefore.
class ChipTransferBus : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgrammerState();
        ResetMemoryImage();
        FillImageWithPattern();
    }
    void TearDown() override {
        ResetProgrammerState();
        ResetMemoryImage();
    }
};

// The block read is written out step by step here instead of through ReadBlockSteps, so a mistake
// in that helper, which the tests for the other types rely on, cannot go unnoticed in both places.
TEST_F(ChipTransferBus, LoadOf24C02IsOneBlockRead) {
    programmerState.eepPages = 1;
    TransferOutcome outcome;
    // Accesses runs the steps on a recorded line and gives back the port accesses they caused.
    // Running the transfer and the expected steps against the same kind of answering chip makes
    // the two logs comparable access by access.
    const auto done = Accesses(AcknowledgedAndFreedByStop(),
                               [&](IIC_line& l) { outcome = LoadChip(l, programmerState); });
    const auto expected = Accesses(AcknowledgedAndFreedByStop(), [](IIC_line& l) {
        l.Start();
        l.WriteByte(0xA0);
        l.WriteByte(0x00);
        l.RepeatedStart();
        l.WriteByte(0xA1);
        for (int i = 0; i < 256; ++i) {
            std::int16_t value = 0;
            l.ReadByte(value);
            if (i < 255) {
                l.Ack();
            }
        }
        l.Stop();
        l.sdaLow();
        ConfirmSteps(l, 0xA0);
    });
    EXPECT_EQ(done, expected);
    EXPECT_TRUE(outcome.ok());
    EXPECT_EQ(programmerState.eepCount, 256);
    EXPECT_EQ(ImageByte(0), 0x00); // SDA held low throughout reads as zeros
    // One block fills bytes 0 to 255, so byte 256 is the first that the load must leave as it was.
    EXPECT_EQ(ImageByte(256), kImageBefore()[256]);
    const ProgrammerMessage m = TransferMessage(outcome);
    EXPECT_EQ(m.text, "Ładowanie danych zakończone");
    EXPECT_EQ(m.caption, "Operacja na IIC");
    EXPECT_EQ(m.icon, MessageIcon::None);
}

// The choice as it is set in the programmer state, together with what the transfer must make of
// it. The expected values stand in the table as plain numbers and are not computed by the code
// under test.
struct TypeRow : TypeChoice {
    // Counted in blocks of 256 bytes: the 16 of a 24C32 are 4096 bytes.
    int blocks;   // what the transfer covers
    int pageSize; // bytes per page write
    bool twoAddressBytes;
};

// The _8B rows repeat a size with small pages chosen. They cover the same blocks with the same
// addressing as their plain rows, but the 24C16_8B needs 256 page writes where the 24C16 needs
// 128.
const TypeRow kTypes[] = {
    {"24C02", 1, 0, 0, false, 1, 8, false},       {"24C04", 2, 0, 0, false, 2, 16, false},
    {"24C08", 4, 0, 0, false, 4, 16, false},      {"24C16", 8, 0, 0, false, 8, 16, false},
    {"24C16_8B", 8, 0, 1, false, 8, 8, false},    {"24C32", 1, 16, 0, false, 16, 32, true},
    {"24C64", 1, 32, 0, false, 32, 32, true},     {"24C128", 1, 64, 0, false, 64, 64, true},
    {"24C256", 1, 128, 0, false, 128, 64, true},  {"24C256_8B", 1, 128, 1, false, 128, 64, true},
    {"24C512", 1, 256, 0, false, 256, 128, true},
};

class ChipTypes : public ChipTransferBus, public ::testing::WithParamInterface<TypeRow> {
protected:
    // The base class must run first: it resets programmerState and would wipe out the row's choice
    // if it came second.
    void SetUp() override {
        ChipTransferBus::SetUp();
        GetParam().SetIn(programmerState);
    }
};

// Each block is read in a transaction of its own with a fresh address, even on two-byte chips. The
// final check goes to the device byte of the last block, so a 24C16 is asked at 0xAE and a 24C512
// still at 0xA0.
TEST_P(ChipTypes, LoadAddressesEveryBlock) {
    const TypeRow& row = GetParam();
    TransferOutcome outcome;
    const auto done = Accesses(AcknowledgedAndFreedByStop(),
                               [&](IIC_line& l) { outcome = LoadChip(l, programmerState); });
    const auto expected = Accesses(AcknowledgedAndFreedByStop(), [&](IIC_line& l) {
        for (int b = 0; b < row.blocks; ++b) {
            ReadBlockSteps(l, Addressing(row.twoAddressBytes, b, 0), 256);
        }
        ConfirmSteps(l, Addressing(row.twoAddressBytes, row.blocks - 1, 0)[0]);
    });
    // A plain truth check keeps a failure short; EXPECT_EQ would try to print two logs covering up
    // to 65536 bytes.
    EXPECT_TRUE(done == expected);
    EXPECT_TRUE(outcome.ok());
    EXPECT_EQ(programmerState.eepPages, row.blocks);
    EXPECT_EQ(programmerState.eepCount, row.blocks * 256);
}

// Then the whole chip is read back as a load reads it. The recording port's
// SDA stays low, so the read-back sees zeros where the image has none.
TEST_P(ChipTypes, WriteGoesPageByPageWithPollingThenReadsBack) {
    const TypeRow& row = GetParam();
    // The bytes are copied before the transfer runs, so the expected traffic is built from what
    // the image held at the start, whatever the write might do to it.
    const std::vector<std::uint8_t> image = [&] {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(row.blocks * 256));
        for (std::size_t n = 0; n < bytes.size(); ++n) {
            bytes[n] = ImageByte(static_cast<int>(n));
        }
        return bytes;
    }();
    TransferOutcome outcome;
    const auto done = Accesses(AcknowledgedAndFreedByStop(),
                               [&](IIC_line& l) { outcome = WriteChip(l, programmerState); });
    // Counted while the expected steps are played, so the check of this number has to stay after
    // that Accesses call. A 24C512 gives 65536 / 128 = 512 pages.
    int pages = 0;
    const auto expected = Accesses(AcknowledgedAndFreedByStop(), [&](IIC_line& l) {
        for (int b = 0; b < row.blocks; ++b) {
            for (int o = 0; o < 256; o += row.pageSize, ++pages) {
                WritePageSteps(l, Addressing(row.twoAddressBytes, b, o),
                               &image[static_cast<std::size_t>(b * 256 + o)], row.pageSize);
            }
        }
        // The read-back begins after the last page of the last block, not block by block, and
        // closes with the same check of the device byte as a load.
        for (int b = 0; b < row.blocks; ++b) {
            ReadBlockSteps(l, Addressing(row.twoAddressBytes, b, 0), 256);
        }
        ConfirmSteps(l, Addressing(row.twoAddressBytes, row.blocks - 1, 0)[0]);
    });
    EXPECT_TRUE(done == expected);
    EXPECT_EQ(pages, row.blocks * 256 / row.pageSize);
    // The outcome names the stage that ended the work. Verify with Differs therefore means that
    // all pages went out and the comparison failed, as opposed to a write that broke off.
    EXPECT_EQ(outcome.transfer, Transfer::Verify);
    EXPECT_EQ(outcome.result, TransferResult::Differs);
    const auto nonZero = [](std::uint8_t b) { return b != 0; };
    // With zeros read everywhere, exactly the non-zero image bytes differ. The count and the first
    // address can thus be worked out from the image alone. The read-back is only compared, never
    // stored, which is why the image must still be untouched afterwards.
    EXPECT_EQ(outcome.differences, std::count_if(image.begin(), image.end(), nonZero));
    EXPECT_EQ(outcome.firstDifference,
              std::find_if(image.begin(), image.end(), nonZero) - image.begin());
    EXPECT_TRUE(ImageUntouched());
}

// The page size and the addressing are known in two places, the programmer state's rules and the
// chip table, and a change to one must be followed in the other. The work is done on a copy of the
// state, with eepPages set to the full number of blocks.
TEST_P(ChipTypes, PageSizeAgreesWithTheChipTable) {
    const TypeRow& row = GetParam();
    ProgrammerState state = programmerState;
    state.eepPages = static_cast<std::int16_t>(row.blocks);
    EXPECT_EQ(WritePageSize(state), row.pageSize);
    const std::optional<ChipType> type = ChipTypeOfBlocks(row.blocks);
    ASSERT_TRUE(type);
    // The table is looked up by block count, which cannot tell 24C16 from 24C16_8B: both have 8
    // blocks. Rows with small pages chosen are therefore left out of this comparison, as their
    // page size may be below the table's.
    if (row.eepSmallPages == 0) {
        EXPECT_EQ(type->pageSize, row.pageSize);
    }
    EXPECT_EQ(type->addressBytes == 2, row.twoAddressBytes);
    EXPECT_EQ(TakesTwoAddressBytes(row.blocks), row.twoAddressBytes);
}

// GoogleTest accepts only letters, digits and underscores in these names and needs each to be
// unique, so a new row in kTypes must follow that too.
std::string RowName(const ::testing::TestParamInfo<TypeRow>& row) {
    return row.param.name;
}

INSTANTIATE_TEST_SUITE_P(AllTypes, ChipTypes, ::testing::ValuesIn(kTypes), RowName);

// The argument after the addressing is a byte address, not a block number: 7 * 256 is in block 7
// and gives 0xA0 + 14 = 0xAE. The border lies between 15 blocks, still 0xA0 + 28 = 0xBC for the
// last, and 16, where the block moves to the address byte and the device byte stays 0xA0.
TEST(DeviceByte, CarriesTheBlockOnlyOnSmallChips) {
    EXPECT_EQ(DeviceByte(AddressingOfBlocks(8), 0), 0xA0);
    EXPECT_EQ(DeviceByte(AddressingOfBlocks(8), 7 * 256), 0xAE);
    EXPECT_EQ(DeviceByte(AddressingOfBlocks(15), 14 * 256), 0xBC);
    EXPECT_EQ(DeviceByte(AddressingOfBlocks(16), 15 * 256), 0xA0);
    EXPECT_EQ(DeviceByte(AddressingOfBlocks(256), 255 * 256), 0xA0);
}

// The refusal has to come before the line is touched, so the log must be empty, without even a
// START. In the last row the buffer holds 300 bytes, which leaves the missing chip as the reason.
TEST_F(ChipTransferBus, RefusalsMakeNoBusTraffic) {
    const struct {
        const char* name;
        Transfer transfer;
        std::int16_t eepPages, largeTypePages;
        BufferFileState bufferFileState;
        std::int32_t eepCount;
        TransferResult result;
        const char* text;
    } rows[] = {
        {"load with no chip", Transfer::Load, 0, 0, BufferFileState::NoFileYet, 0,
         TransferResult::NoChip, "W podstawce brak pamięci"},
        {"load with no chip but a large type", Transfer::Load, 0, 128, BufferFileState::NoFileYet,
         0, TransferResult::NoChip, "W podstawce brak pamięci"},
        {"write of an empty buffer", Transfer::Write, 1, 0, BufferFileState::NoFileYet, 0,
         TransferResult::BufferEmpty, "Bufor jest pusty"},
        {"write with nothing to write", Transfer::Write, 0, 0, BufferFileState::FileUsed, 300,
         TransferResult::NoChip, "W podstawce brak pamięci"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Starting from a fresh state keeps one row's settings from deciding the result of the
        // next.
        programmerState = ProgrammerState{};
        programmerState.eepPages = row.eepPages;
        programmerState.largeTypePages = row.largeTypePages;
        programmerState.bufferFileState = row.bufferFileState;
        programmerState.eepCount = row.eepCount;
        TransferOutcome outcome;
        const auto done = Accesses(AcknowledgedAndFreedByStop(), [&](IIC_line& l) {
            outcome = row.transfer == Transfer::Load ? LoadChip(l, programmerState)
                                                     : WriteChip(l, programmerState);
        });
        EXPECT_TRUE(done.empty());
        EXPECT_EQ(outcome.result, row.result);
        EXPECT_EQ(programmerState.eepCount, row.eepCount);
        EXPECT_TRUE(ImageUntouched());
        const ProgrammerMessage m = TransferMessage(outcome);
        EXPECT_EQ(m.text, row.text);
        EXPECT_EQ(m.caption, "Uwaga !");
        EXPECT_EQ(m.icon, MessageIcon::Exclamation);
    }
}

// The counterpart of the empty buffer row above: FileUsed in place of NoFileYet lets the write go
// ahead.
TEST_F(ChipTransferBus, WriteOfAnEmptyBufferFileRuns) {
    programmerState.eepPages = 1;
    programmerState.bufferFileState = BufferFileState::FileUsed; // an empty buffer file was opened
    TransferOutcome outcome;
    Accesses(AcknowledgedAndFreedByStop(),
             [&](IIC_line& l) { outcome = WriteChip(l, programmerState); });
    EXPECT_EQ(outcome.transfer, Transfer::Verify) << "written, then read back";
}

// A missing acknowledge on the very first device byte ends both transfers after one attempt.
// Polling belongs after a page, so the write does not repeat the byte here. The 512 bytes in
// eepCount keep the write from being refused as empty, and must survive the failure.
TEST_F(ChipTransferBus, ChipThatIsNotThereEndsTheTransferAtItsDeviceByte) {
    for (Transfer transfer : {Transfer::Load, Transfer::Write}) {
        SCOPED_TRACE(transfer == Transfer::Load ? "load" : "write");
        programmerState.eepPages = 8;
        programmerState.eepCount = 512;
        TransferOutcome outcome;
        const auto done = Accesses(NobodyAnswers(), [&](IIC_line& l) {
            outcome = transfer == Transfer::Load ? LoadChip(l, programmerState)
                                                 : WriteChip(l, programmerState);
        });
        const auto expected = Accesses(NobodyAnswers(), [](IIC_line& l) {
            l.Start();
            l.WriteByte(0xA0);
            l.Stop();
        });
        EXPECT_EQ(done, expected);
        EXPECT_EQ(outcome.result, TransferResult::NoAnswer);
        EXPECT_EQ(outcome.stoppedAt, 0);
        EXPECT_EQ(programmerState.eepCount, 512);
        EXPECT_TRUE(ImageUntouched());
        const ProgrammerMessage m = TransferMessage(outcome);
        EXPECT_EQ(m.text, std::string("Pamięć nie odpowiada - ") +
                              (transfer == Transfer::Load ? "odczyt" : "zapis") +
                              " przerwany\nAdres: $0000H  #0");
        EXPECT_EQ(m.caption, "Uwaga !");
        EXPECT_EQ(m.icon, MessageIcon::Exclamation);
    }
}

// A 24C02 that takes its first page and then never answers again: the
// polling gives up only when both bounds are met.
TEST_F(ChipTransferBus, PollingGivesUpAfterQuietTimeAndEnoughAttempts) {
    // In the first row 694 silent attempts take 694 * 36 = 24984 microseconds, just short of 25
    // ms, and 695 take 25020, so attempt 696 is the last. In the second row the time is used up
    // almost at once and the 100 attempts decide.
    const struct {
        const char* name;
        bool clockLeapsAhead; // else one microsecond per port access
        int attempts;
    } rows[] = {
        // 36 accesses per silent attempt: 25 ms of bus time after 695 of them,
        // and one more attempt that starts after it.
        {"time is the later bound", false, 696},
        {"attempts are the later bound", true, 100},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        programmerState.eepPages = 1;
        programmerState.eepCount = 256;
        // Counts the port reads, which here serve as the measure of progress: one read for each
        // acknowledged byte, then four for each silent one. The answering function and the leaping
        // clock both depend on it.
        int reads = 0;
        // Device byte, address byte and eight data bytes are acknowledged.
        RecordedLine recorded([&](int) { return ++reads <= 10 ? kSdaLow : std::uint8_t{0}; });
        AckPolling polling;
        polling.now = [&] {
            // Each port read moves this clock on by a whole second, far beyond the quiet time.
            return row.clockLeapsAhead ? std::chrono::nanoseconds(reads) * 1'000'000'000
                                       : recorded.busTime();
        };
        const TransferOutcome outcome = WriteChip(recorded.line(), programmerState, polling);
        EXPECT_EQ(outcome.result, TransferResult::WriteCycleEndless);
        // The address reported is that of the page whose write cycle never ended, not of the next
        // one.
        EXPECT_EQ(outcome.stoppedAt, 0);
        EXPECT_EQ(reads, 10 + 4 * row.attempts); // busDelay 3: four reads per silent byte
        EXPECT_EQ(recorded.log().back(), (PortAccess{PortAccess::Write, kTestPort, 0xFE}))
            << "bus left idle";
        EXPECT_EQ(TransferMessage(outcome).text,
                  "Pamięć nie odpowiada - zapis przerwany\nAdres: $0000H  #0");
    }
}

// The program is not scheduled for longer than the quiet time while the chip
// ends its write cycle: the chip is asked once more and the write goes on.
TEST_F(ChipTransferBus, PollingAfterAPauseOfTheProgramAsksOnceMore) {
    int reads = 0;
    bool paused = false;
    // The first page is acknowledged; after the pause the chip answers again.
    // Its STOP leaves the bus free.
    RecordedLine recorded(
        [&, free = AcknowledgedAndFreedByStop()](int address, const std::vector<PortAccess>& log) {
            if (free(address, log) == 0) {
                return std::uint8_t{0};
            }
            return ++reads <= 10 || paused ? kSdaLow : std::uint8_t{0};
        });
    AckPolling polling;
    // With one attempt enough, the time bound alone decides when polling may give up.
    polling.attempts = 1;
    int calls = 0;
    polling.now = [&] {
        // The first call reads 0 and the second jumps to 30 ms, past the quiet time, where the
        // clock then stays. The chip answers from that same moment, so giving up on the clock
        // alone would report a failure for a chip that is ready.
        paused = paused || ++calls == 2;
        return paused ? std::chrono::nanoseconds(std::chrono::milliseconds(30))
                      : std::chrono::nanoseconds(0);
    };
    const std::vector<std::uint8_t> page(8, 0x5A);
    const TransferOutcome outcome =
        WriteChipBytes(recorded.line(), kChipTypes[0], 8, page, polling);
    EXPECT_TRUE(outcome.ok()) << TransferMessage(outcome).text;
}

// Thirteen bytes in pages of 8 make one page of 8 and one of 5, with no padding. WriteChipBytes
// ends with the last page's polling and does no read-back of its own. Progress is told after each
// page as bytes done and bytes in all.
TEST_F(ChipTransferBus, ByteCountsShorterThanTheChip) {
    std::vector<std::pair<int, int>> progress;
    const auto record = [&](int done, int total) {
        progress.emplace_back(done, total);
        return true;
    };

    std::vector<std::uint8_t> data(13, 0x5A);
    TransferOutcome outcome;
    const auto wrote = Accesses(AcknowledgedAndFreedByStop(), [&](IIC_line& l) {
        outcome = WriteChipBytes(l, kChipTypes[0], 8, data, {}, record);
    });
    EXPECT_EQ(wrote, Accesses(AcknowledgedAndFreedByStop(), [&](IIC_line& l) {
                  WritePageSteps(l, {0xA0, 0}, data.data(), 8);
                  WritePageSteps(l, {0xA0, 8}, data.data() + 8, 5);
              }));
    EXPECT_TRUE(outcome.ok());
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{8, 13}, {13, 13}}));

    progress.clear();
    // 300 bytes are one full block and 44 bytes of the next. The final check uses 0xA2, the block
    // where the read ended, not the chip's last block.
    std::vector<std::uint8_t> read(300);
    const auto readAccesses = Accesses(AcknowledgedAndFreedByStop(), [&](IIC_line& l) {
        outcome = ReadChipBytes(l, kChipTypes[1], read, record);
    });
    EXPECT_EQ(readAccesses, Accesses(AcknowledgedAndFreedByStop(), [](IIC_line& l) {
                  ReadBlockSteps(l, {0xA0, 0}, 256);
                  ReadBlockSteps(l, {0xA2, 0}, 44);
                  ConfirmSteps(l, 0xA2);
              }));
    EXPECT_TRUE(outcome.ok());
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{256, 300}, {300, 300}}));
}

// A range that starts and ends inside pages and blocks: the first and the
// last page write are partial, and no read or page crosses a block.
TEST_F(ChipTransferBus, RangesStayWithinPagesAndBlocks) {
    std::vector<std::pair<int, int>> progress;
    const auto record = [&](int done, int total) {
        progress.emplace_back(done, total);
        return true;
    };
    // From address 5 three bytes reach the page border at 8, and the other three start the next
    // page there. Progress counts from the start of the range, not from address 0.
    const std::vector<std::uint8_t> data{1, 2, 3, 4, 5, 6};
    TransferOutcome outcome;

    const auto wrote = Accesses(AcknowledgedAndFreedByStop(), [&](IIC_line& l) {
        outcome = WriteChipRange(l, kChipTypes[0], 8, 5, data, {}, record);
    });
    EXPECT_EQ(wrote, Accesses(AcknowledgedAndFreedByStop(), [&](IIC_line& l) {
                  WritePageSteps(l, {0xA0, 5}, data.data(), 3);
                  WritePageSteps(l, {0xA0, 8}, data.data() + 3, 3);
              }));
    EXPECT_TRUE(outcome.ok());
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{3, 6}, {6, 6}}));

    // Here the page border at 0x1000 is a block border too: two bytes go to 0x0FFE and 0x0FFF,
    // then the high address byte steps from 0x0F to 0x10.
    const auto wroteLarge = Accesses(AcknowledgedAndFreedByStop(), [&](IIC_line& l) {
        WriteChipRange(l, kChipTypes[4], 32, 0x0FFE, std::span(data).first(4));
    });
    EXPECT_EQ(wroteLarge, Accesses(AcknowledgedAndFreedByStop(), [&](IIC_line& l) {
                  WritePageSteps(l, {0xA0, 0x0F, 0xFE}, data.data(), 2);
                  WritePageSteps(l, {0xA0, 0x10, 0x00}, data.data() + 2, 2);
              }));

    progress.clear();
    // Only 0xFE and 0xFF are left in block 0, so the other two bytes need a new transaction at
    // device byte 0xA2, offset 0.
    std::vector<std::uint8_t> read(4);
    const auto readAccesses = Accesses(AcknowledgedAndFreedByStop(), [&](IIC_line& l) {
        outcome = ReadChipRange(l, kChipTypes[1], 0xFE, read, record);
    });
    EXPECT_EQ(readAccesses, Accesses(AcknowledgedAndFreedByStop(), [](IIC_line& l) {
                  ReadBlockSteps(l, {0xA0, 0xFE}, 2);
                  ReadBlockSteps(l, {0xA2, 0}, 2);
                  ConfirmSteps(l, 0xA2);
              }));
    EXPECT_TRUE(outcome.ok());
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{2, 4}, {4, 4}}));
}

} // namespace
