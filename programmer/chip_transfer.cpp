#include "programmer/chip_transfer.h"

#include "bus/chip_address.h"
#include "bus/iic_line.h"
#include "programmer/memory_image.h"

#include <algorithm>
#include <cassert>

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
// again after the write cycle a STOP has started. Whether the bounds are met
// is read before an attempt, so the last attempt always starts after them:
// a program that was not scheduled for a while still asks the chip once more.
bool AwaitWriteCycle(IIC_line& line, std::int16_t device, const AckPolling& polling) {
    const std::chrono::nanoseconds since = polling.now();
    for (int attempt = 1;; ++attempt) {
        const bool last = attempt >= polling.attempts && polling.now() - since >= polling.quiet;
        line.Start();
        const bool answered = Acknowledged(line, device);
        line.Stop();
        if (answered) {
            return true;
        }
        if (last) {
            return false;
        }
    }
}

} // namespace

std::int16_t DeviceByte(const ChipType& type, int offset, std::uint8_t device) {
    return ChipAddressOf(type, device, offset).device;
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
