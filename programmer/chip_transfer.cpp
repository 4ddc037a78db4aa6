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

TransferOutcome ReadChipBytes(IIC_line& line, int blocks, std::span<std::uint8_t> bytes,
                              const TransferProgress& progress, std::uint8_t device) {
    assert(bytes.size() <= static_cast<std::size_t>(kImageSize));
    const int total = static_cast<int>(bytes.size());
    for (int start = 0; start < total; start += kBlockSize) {
        const int block = start / kBlockSize;
        const int count = std::min(kBlockSize, total - start);
        line.Start();
        if (!AddressChip(line, blocks, device, block, 0)) {
            line.Stop();
            return {Transfer::Load, TransferResult::NoAnswer, start};
        }
        line.RepeatedStart();
        if (!Acknowledged(line, DeviceByte(blocks, block, device) + 1)) {
            line.Stop();
            return {Transfer::Load, TransferResult::NoAnswer, start};
        }
        for (int i = 0; i < count; ++i) {
            std::int16_t value = 0;
            line.ReadByte(value);
            bytes[static_cast<std::size_t>(start + i)] = static_cast<std::uint8_t>(value);
            if (i + 1 < count) {
                line.Ack();
            }
        }
        line.Stop();
        if (progress && !progress(start + count, total) && start + count < total) {
            return {Transfer::Load, TransferResult::Stopped, start + count};
        }
    }
    if (total > 0) {
        // Idle -> idle: the chip that sent the last block still answers.
        const int last = (total - 1) / kBlockSize;
        line.Start();
        const bool answered = Acknowledged(line, DeviceByte(blocks, last, device));
        line.Stop();
        if (!answered) {
            return {Transfer::Load, TransferResult::NoAnswer, last * kBlockSize};
        }
    }
    return {Transfer::Load, TransferResult::Done, total};
}

TransferOutcome WriteChipBytes(IIC_line& line, int blocks, int pageSize,
                               std::span<const std::uint8_t> bytes, const AckPolling& polling,
                               const TransferProgress& progress, std::uint8_t device) {
    assert(bytes.size() <= static_cast<std::size_t>(kImageSize));
    assert(pageSize > 0 && kBlockSize % pageSize == 0);
    const int total = static_cast<int>(bytes.size());
    for (int start = 0; start < total; start += pageSize) {
        const int block = start / kBlockSize;
        const int offset = start % kBlockSize;
        const int count = std::min(pageSize, total - start);
        line.Start();
        if (!AddressChip(line, blocks, device, block, offset)) {
            line.Stop();
            return {Transfer::Write, TransferResult::NoAnswer, start};
        }
        for (int j = 0; j < count; ++j) {
            if (!Acknowledged(line, bytes[static_cast<std::size_t>(start + j)])) {
                line.Stop();
                return {Transfer::Write, TransferResult::NoAnswer, start + j};
            }
        }
        line.Stop(); // the chip's write cycle starts here
        if (!AwaitWriteCycle(line, DeviceByte(blocks, block, device), polling)) {
            return {Transfer::Write, TransferResult::WriteCycleEndless, start};
        }
        if (progress && !progress(start + count, total) && start + count < total) {
            return {Transfer::Write, TransferResult::Stopped, start + count};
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
        imageOrigin = {ImageSource::ChipLoad, {}};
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
    return {Transfer::Write, TransferResult::Done, 0};
}

TransferOutcome WriteChip(const BusRunner& run, IIC_line& line, ProgrammerState& state,
                          const AckPolling& polling) {
    if (const TransferOutcome refused = WriteRefusal(state); !refused.ok()) {
        return refused;
    }
    const int blocks = state.eepPages;
    assert(blocks > 0 && blocks * kBlockSize <= kImageSize);
    const std::vector<std::uint8_t> bytes = CopyFromImage(blocks * kBlockSize);
    const int pageSize = WritePageSize(state);
    const TransferOutcome outcome = run([&](const TransferProgress& progress) {
        // One progress for both passes: the write is the first half, the
        // read-back the second.
        const auto half = [&progress](int offset) -> TransferProgress {
            if (!progress) {
                return {};
            }
            return [&progress, offset](int done, int total) {
                return progress(offset + done, 2 * total);
            };
        };
        const int total = static_cast<int>(bytes.size());
        const TransferOutcome written =
            WriteChipBytes(line, blocks, pageSize, bytes, polling, half(0));
        if (!written.ok()) {
            return written;
        }
        std::vector<std::uint8_t> back(bytes.size());
        if (TransferOutcome read = ReadChipBytes(line, blocks, back, half(total)); !read.ok()) {
            read.transfer = Transfer::Verify;
            return read;
        }
        const std::vector<int> differing = DifferingAddresses(bytes, back, bytes.size());
        if (!differing.empty()) {
            return TransferOutcome{Transfer::Verify, TransferResult::Differs, differing.front(),
                                   static_cast<int>(differing.size())};
        }
        return written;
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
