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
// byte `offset` of the chip at `device`.
bool AddressChip(IIC_line& line, const ChipType& type, std::uint8_t device, int offset) {
    const ChipAddress to = ChipAddressOf(type, device, offset);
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

std::int16_t DeviceByte(const ChipType& type, int offset, std::uint8_t device) {
    return ChipAddressOf(type, device, offset).device;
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
        // The types beyond the detection dialog write in their own pages.
        if (const ChipType type = TypeInForce(state); BeyondDetection(type)) {
            page = type.pageSize;
        }
        break;
    }
    return page;
}

TransferOutcome ReadChipRange(IIC_line& line, const ChipType& type, int from,
                              std::span<std::uint8_t> bytes, const TransferProgress& progress,
                              std::uint8_t device) {
    assert(from >= 0 && from + bytes.size() <= static_cast<std::size_t>(kImageSize));
    const int total = static_cast<int>(bytes.size());
    for (int done = 0; done < total;) {
        const int at = from + done;
        const int count = std::min(kBlockSize - at % kBlockSize, total - done);
        line.Start();
        if (!AddressChip(line, type, device, at)) {
            line.Stop();
            return {Transfer::Load, TransferResult::NoAnswer, at};
        }
        line.RepeatedStart();
        if (!Acknowledged(line, DeviceByte(type, at, device) + 1)) {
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
        const bool answered = Acknowledged(line, DeviceByte(type, from + total - 1, device));
        line.Stop();
        if (!answered) {
            return {Transfer::Load, TransferResult::NoAnswer, std::max(from, last * kBlockSize)};
        }
    }
    return {Transfer::Load, TransferResult::Done, total};
}

TransferOutcome WriteChipRange(IIC_line& line, const ChipType& type, int pageSize, int from,
                               std::span<const std::uint8_t> bytes, const AckPolling& polling,
                               const TransferProgress& progress, std::uint8_t device) {
    assert(from >= 0 && from + bytes.size() <= static_cast<std::size_t>(kImageSize));
    assert(pageSize > 0 && kBlockSize % pageSize == 0);
    const int total = static_cast<int>(bytes.size());
    for (int done = 0; done < total;) {
        const int at = from + done;
        // A page write wraps around within its page: never cross its end.
        const int count = std::min(pageSize - at % pageSize, total - done);
        line.Start();
        if (!AddressChip(line, type, device, at)) {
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
        if (!AwaitWriteCycle(line, DeviceByte(type, at, device), polling)) {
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
    const ChipType type = TypeInForce(state);
    assert(type.size() > 0 && type.size() <= kImageSize);
    bytes.assign(static_cast<std::size_t>(type.size()), 0);
    const std::uint8_t device = state.chipDevice;
    return run([&](const TransferProgress& progress) {
        return ReadChipBytes(line, type, bytes, progress, device);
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
    const ChipType type = TypeInForce(state);
    assert(type.size() > 0 && type.size() <= kImageSize);
    const std::vector<std::uint8_t> bytes = CopyFromImage(type.size());
    const int pageSize = WritePageSize(state);
    const std::uint8_t device = state.chipDevice;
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
            WriteChipBytes(line, type, pageSize, bytes, polling, half(0), device);
        if (!written.ok()) {
            return written;
        }
        std::vector<std::uint8_t> back(bytes.size());
        if (TransferOutcome read = ReadChipBytes(line, type, back, half(total), device);
            !read.ok()) {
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
