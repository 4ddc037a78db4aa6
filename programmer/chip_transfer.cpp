#include "programmer/chip_transfer.h"

#include "bus/chip_address.h"
#include "bus/iic_line.h"
#include "programmer/compare_bytes.h"
#include "programmer/image_origin.h"
#include "programmer/memory_image.h"
#include "programmer/type_selection.h"
#include "state/programmer_state.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace {

bool Acknowledged(IIC_line& line, int value) {
    return line.WriteByte(static_cast<std::int16_t>(value)) == LINE_OK;
}

// SCL low -> SCL low, SDA released. The device byte and the address bytes of
// byte `offset` of block `block` of the chip at `device`.
bool AddressChip(IIC_line& line, int blocks, std::uint8_t device, int block, int offset) {
    const ChipAddress to = ChipAddressOf(blocks, device, block * kBlockSize + offset);
    if (!Acknowledged(line, to.device)) {
        return false;
    }
    for (int i = 0; i < to.count; ++i) {
        if (!Acknowledged(line, to.bytes[static_cast<std::size_t>(i)])) {
            return false;
        }
    }
    return true;
}

// Idle -> idle. Polls the chip with its device byte until it acknowledges
// again after the write cycle a STOP has started.
bool AwaitWriteCycle(IIC_line& line, std::int16_t device, const AckPolling& polling) {
    const std::chrono::nanoseconds since = polling.now();
    for (int attempt = 1;; ++attempt) {
        line.Start();
        const bool answered = Acknowledged(line, device);
        line.Stop();
        if (answered) {
            return true;
        }
        if (attempt >= polling.attempts && polling.now() - since >= polling.quiet) {
            return false;
        }
    }
}

// The progress of one run among runs of `total` bytes, `before` of them done.
TransferProgress CountedFrom(int before, int total, const TransferProgress& progress) {
    if (!progress) {
        return {};
    }
    return [&progress, before, total](int done, int) { return progress(before + done, total); };
}

} // namespace

std::int16_t DeviceByte(int blocks, int block, std::uint8_t device) {
    return ChipAddressOf(blocks, device, block * kBlockSize).device;
}

int WritePageSize(const ProgrammerState& state) {
    int page = state.eepPages == 1 || state.eepSmallPages == 1 ? 8 : 16;
    switch (state.largeTypePages) {
    case 16:
    case 32:
        page = 32;
        break;
    case 64:
    case 128:
        page = 64;
        break;
    case 256:
        page = 128;
        break;
    default:
        break;
    }
    return page;
}

TransferOutcome ReadChipRange(IIC_line& line, int blocks, int from, std::span<std::uint8_t> bytes,
                              const TransferProgress& progress, std::uint8_t device) {
    assert(from >= 0 && from + bytes.size() <= static_cast<std::size_t>(kImageSize));
    const int total = static_cast<int>(bytes.size());
    for (int done = 0; done < total;) {
        const int at = from + done;
        const int block = at / kBlockSize;
        const int count = std::min(kBlockSize - at % kBlockSize, total - done);
        line.Start();
        if (!AddressChip(line, blocks, device, block, at % kBlockSize)) {
            line.Stop();
            return {Transfer::Load, TransferResult::NoAnswer, at};
        }
        line.RepeatedStart();
        if (!Acknowledged(line, DeviceByte(blocks, block, device) + 1)) {
            line.Stop();
            return {Transfer::Load, TransferResult::NoAnswer, at};
        }
        for (int i = 0; i < count; ++i) {
            std::int16_t value = 0;
            line.ReadByte(value);
            bytes[static_cast<std::size_t>(done + i)] = static_cast<std::uint8_t>(value);
            if (i + 1 < count) {
                line.Ack();
            }
        }
        line.Stop();
        done += count;
        if (progress && !progress(done, total) && done < total) {
            return {Transfer::Load, TransferResult::Stopped, from + done};
        }
    }
    if (total > 0) {
        // Idle -> idle: the chip that sent the last block still answers.
        const int last = (from + total - 1) / kBlockSize;
        line.Start();
        const bool answered = Acknowledged(line, DeviceByte(blocks, last, device));
        line.Stop();
        if (!answered) {
            return {Transfer::Load, TransferResult::NoAnswer, std::max(from, last * kBlockSize)};
        }
    }
    return {Transfer::Load, TransferResult::Done, total};
}

TransferOutcome WriteChipRange(IIC_line& line, int blocks, int pageSize, int from,
                               std::span<const std::uint8_t> bytes, const AckPolling& polling,
                               const TransferProgress& progress, std::uint8_t device) {
    assert(from >= 0 && from + bytes.size() <= static_cast<std::size_t>(kImageSize));
    assert(pageSize > 0 && kBlockSize % pageSize == 0);
    const int total = static_cast<int>(bytes.size());
    for (int done = 0; done < total;) {
        const int at = from + done;
        const int block = at / kBlockSize;
        // A page write wraps around within its page: never cross its end.
        const int count = std::min(pageSize - at % pageSize, total - done);
        line.Start();
        if (!AddressChip(line, blocks, device, block, at % kBlockSize)) {
            line.Stop();
            return {Transfer::Write, TransferResult::NoAnswer, at};
        }
        for (int j = 0; j < count; ++j) {
            if (!Acknowledged(line, bytes[static_cast<std::size_t>(done + j)])) {
                line.Stop();
                return {Transfer::Write, TransferResult::NoAnswer, at + j};
            }
        }
        line.Stop(); // the chip's write cycle starts here
        if (!AwaitWriteCycle(line, DeviceByte(blocks, block, device), polling)) {
            return {Transfer::Write, TransferResult::WriteCycleEndless, at};
        }
        done += count;
        if (progress && !progress(done, total) && done < total) {
            return {Transfer::Write, TransferResult::Stopped, from + done};
        }
    }
    return {Transfer::Write, TransferResult::Done, total};
}

BusRunner RunAtOnce(TransferProgress progress) {
    return [progress = std::move(progress)](const BusWork& work) { return work(progress); };
}

TransferOutcome ReadChip(const BusRunner& run, IIC_line& line, ProgrammerState& state,
                         std::vector<std::uint8_t>& bytes) {
    if (state.eepPages == 0) {
        return {Transfer::Load, TransferResult::NoChip, 0};
    }
    ApplyLargeType(state);
    const int blocks = state.eepPages;
    assert(blocks > 0 && blocks * kBlockSize <= kImageSize);
    bytes.assign(static_cast<std::size_t>(blocks * kBlockSize), 0);
    return run([&](const TransferProgress& progress) {
        return ReadChipBytes(line, blocks, bytes, progress);
    });
}

TransferOutcome LoadChip(const BusRunner& run, IIC_line& line, ProgrammerState& state) {
    std::vector<std::uint8_t> scratch;
    const TransferOutcome outcome = ReadChip(run, line, state, scratch);
    if (outcome.ok()) {
        StoreInImage(scratch);
        state.eepCount = static_cast<std::int32_t>(scratch.size());
        TakeImageOrigin(ImageSource::ChipLoad);
    }
    return outcome;
}

TransferOutcome LoadChip(IIC_line& line, ProgrammerState& state, const TransferProgress& progress) {
    return LoadChip(RunAtOnce(progress), line, state);
}

TransferOutcome WriteRefusal(ProgrammerState& state) {
    if (state.bufferFileState == 6 && state.eepCount == 0) {
        return {Transfer::Write, TransferResult::BufferEmpty, 0};
    }
    ApplyLargeType(state);
    if (state.eepPages == 0) {
        return {Transfer::Write, TransferResult::NoChip, 0};
    }
    if (PlannedWriteRuns(state).empty()) {
        return {Transfer::Write, TransferResult::BufferEmpty, 0};
    }
    return {Transfer::Write, TransferResult::Done, 0};
}

std::vector<ByteRun> PlannedWriteRuns(const ProgrammerState& state) {
    return DefinedRuns(0, std::clamp(state.eepPages * kBlockSize, 0, kImageSize));
}

TransferOutcome WriteRuns(IIC_line& line, int blocks, int pageSize,
                          std::span<const std::uint8_t> image, const std::vector<ByteRun>& runs,
                          const AckPolling& polling, const TransferProgress& progress,
                          std::uint8_t device) {
    const int total = BytesInRuns(runs);
    int before = 0; // bytes of the runs before this one
    for (const ByteRun& run : runs) {
        const TransferProgress counted = CountedFrom(before, total, progress);
        const TransferOutcome written = WriteChipRange(
            line, blocks, pageSize, run.from,
            image.subspan(static_cast<std::size_t>(run.from), static_cast<std::size_t>(run.count)),
            polling, counted, device);
        if (!written.ok()) {
            return written;
        }
        before += run.count;
    }
    return {Transfer::Write, TransferResult::Done, total};
}

TransferOutcome VerifyRuns(IIC_line& line, int blocks, std::span<const std::uint8_t> image,
                           const std::vector<ByteRun>& runs, const TransferProgress& progress,
                           std::uint8_t device) {
    const int total = BytesInRuns(runs);
    int before = 0;
    std::vector<int> differing;
    for (const ByteRun& run : runs) {
        const auto expected =
            image.subspan(static_cast<std::size_t>(run.from), static_cast<std::size_t>(run.count));
        std::vector<std::uint8_t> back(expected.size());
        TransferOutcome read = ReadChipRange(line, blocks, run.from, back,
                                             CountedFrom(before, total, progress), device);
        if (!read.ok()) {
            read.transfer = Transfer::Verify;
            return read;
        }
        for (const int at : DifferingAddresses(expected, back, back.size())) {
            differing.push_back(run.from + at);
        }
        before += run.count;
    }
    if (!differing.empty()) {
        return {Transfer::Verify, TransferResult::Differs, differing.front(),
                static_cast<int>(differing.size())};
    }
    return {Transfer::Verify, TransferResult::Done, total};
}

TransferOutcome WriteChip(const BusRunner& run, IIC_line& line, ProgrammerState& state,
                          const AckPolling& polling) {
    if (const TransferOutcome refused = WriteRefusal(state); !refused.ok()) {
        return refused;
    }
    const int blocks = state.eepPages;
    assert(blocks > 0 && blocks * kBlockSize <= kImageSize);
    const std::vector<std::uint8_t> image = CopyFromImage(blocks * kBlockSize);
    const std::vector<ByteRun> runs = PlannedWriteRuns(state);
    const int pageSize = WritePageSize(state);
    const TransferOutcome outcome = run([&](const TransferProgress& progress) {
        // One progress for both passes: the write is the first half, the
        // read-back the second.
        const int total = BytesInRuns(runs);
        const auto half = [&progress, total](int offset) -> TransferProgress {
            if (!progress) {
                return {};
            }
            return [&progress, offset, total](int done, int) {
                return progress(offset + done, 2 * total);
            };
        };
        const TransferOutcome written =
            WriteRuns(line, blocks, pageSize, image, runs, polling, half(0));
        if (!written.ok()) {
            return written;
        }
        const TransferOutcome verified = VerifyRuns(line, blocks, image, runs, half(total));
        return verified.ok() ? written : verified;
    });
    if (outcome.ok()) {
        NoteImageWrittenOut();
    }
    return outcome;
}

TransferOutcome WriteChip(IIC_line& line, ProgrammerState& state, const AckPolling& polling,
                          const TransferProgress& progress) {
    return WriteChip(RunAtOnce(progress), line, state, polling);
}
