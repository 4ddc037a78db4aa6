#include "programmer/image_transfer.h"

#include "programmer/compare_bytes.h"
#include "programmer/image_origin.h"
#include "programmer/memory_image.h"
#include "programmer/type_selection.h"
#include "state/programmer_state.h"

#include <cassert>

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

BusRunner RunAtOnce(TransferProgress progress) {
    return [progress = std::move(progress)](const BusWork& work) { return work(progress); };
}

TransferOutcome ReadChip(const BusRunner& run, MessageBus& bus, ProgrammerState& state,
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
        return ReadChipBytes(bus, type, bytes, progress, device);
    });
}

TransferOutcome LoadChip(const BusRunner& run, MessageBus& bus, ProgrammerState& state) {
    std::vector<std::uint8_t> scratch;
    const TransferOutcome outcome = ReadChip(run, bus, state, scratch);
    if (outcome.ok()) {
        StoreInImage(scratch);
        state.eepCount = static_cast<std::int32_t>(scratch.size());
        imageOrigin = {ImageSource::ChipLoad, {}};
    }
    return outcome;
}

TransferOutcome LoadChip(MessageBus& bus, ProgrammerState& state,
                         const TransferProgress& progress) {
    return LoadChip(RunAtOnce(progress), bus, state);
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

TransferOutcome WriteChip(const BusRunner& run, MessageBus& bus, ProgrammerState& state,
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
            WriteChipBytes(bus, type, pageSize, bytes, polling, half(0), device);
        if (!written.ok()) {
            return written;
        }
        std::vector<std::uint8_t> back(bytes.size());
        if (TransferOutcome read = ReadChipBytes(bus, type, back, half(total), device);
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

TransferOutcome WriteChip(MessageBus& bus, ProgrammerState& state, const AckPolling& polling,
                          const TransferProgress& progress) {
    return WriteChip(RunAtOnce(progress), bus, state, polling);
}
