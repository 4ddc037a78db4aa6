#include "programmer/changed_write.h"

#include "programmer/compare_bytes.h"

#include <vector>

namespace {

// Progress of one part of a longer transfer: `before` bytes done ahead of
// it, `total` bytes in all.
TransferProgress Part(const TransferProgress& progress, int before, int total) {
    if (!progress) {
        return {};
    }
    return [&progress, before, total](int done, int) { return progress(before + done, total); };
}

// The bytes the plan moves: written, then read back.
int PlannedBytes(const ChangePlan& plan) {
    int bytes = plan.bytesWritten();
    for (const ByteRun& read : ReadBackRuns(plan.runs)) {
        bytes += read.count;
    }
    return bytes;
}

} // namespace

TransferOutcome WritePlannedRuns(MessageBus& bus, const ChipType& type, int from,
                                 std::span<const std::uint8_t> wanted, const ChangePlan& plan,
                                 const AckPolling& polling, const TransferProgress& progress,
                                 std::uint8_t device) {
    // The runs already keep within their pages: each is one page write.
    constexpr int kWithinPage = 256;
    const int total = PlannedBytes(plan);
    int done = 0;
    // After each run: the user may stop between two of them.
    const auto goOn = [&] { return !progress || progress(done, total) || done == total; };
    for (const ByteRun& run : plan.runs) {
        const auto bytes = wanted.subspan(static_cast<std::size_t>(run.at - from),
                                          static_cast<std::size_t>(run.count));
        const TransferOutcome outcome =
            WriteChipRange(bus, type, kWithinPage, run.at, bytes, polling, {}, device);
        if (!outcome.ok()) {
            return outcome;
        }
        done += run.count;
        if (!goOn()) {
            return {Transfer::Write, TransferResult::Stopped, run.end()};
        }
    }
    for (const ByteRun& read : ReadBackRuns(plan.runs)) {
        std::vector<std::uint8_t> back(static_cast<std::size_t>(read.count));
        TransferOutcome outcome = ReadChipRange(bus, type, read.at, back, {}, device);
        if (!outcome.ok()) {
            outcome.transfer = Transfer::Verify;
            return outcome;
        }
        const auto expected = wanted.subspan(static_cast<std::size_t>(read.at - from),
                                             static_cast<std::size_t>(read.count));
        const std::vector<int> differing = DifferingAddresses(expected, back, back.size());
        if (!differing.empty()) {
            return {Transfer::Verify, TransferResult::Differs, read.at + differing.front(),
                    static_cast<int>(differing.size())};
        }
        done += read.count;
        if (!goOn()) {
            return {Transfer::Verify, TransferResult::Stopped, read.end()};
        }
    }
    return {Transfer::Write, TransferResult::Done, plan.bytesWritten()};
}

ChangedWrite WriteChangedRange(MessageBus& bus, const ChipType& type, int pageSize, int from,
                               std::span<const std::uint8_t> wanted, const AckPolling& polling,
                               const TransferProgress& progress, std::uint8_t device) {
    std::vector<std::uint8_t> chip(wanted.size());
    const int size = static_cast<int>(wanted.size());
    // Until the plan is known, the worst case: every byte written and read back.
    const TransferOutcome read =
        ReadChipRange(bus, type, from, chip, Part(progress, 0, 3 * size), device);
    if (!read.ok()) {
        return {read, {}};
    }
    ChangedWrite result{{}, PlanChangedWrite(from, chip, wanted, pageSize)};
    const int rest = PlannedBytes(result.plan);
    if (progress && !progress(size, size + rest) && rest > 0) {
        result.outcome = {Transfer::Write, TransferResult::Stopped, from};
        return result;
    }
    result.outcome = WritePlannedRuns(bus, type, from, wanted, result.plan, polling,
                                      Part(progress, size, size + rest), device);
    return result;
}

TransferOutcome WriteVerifiedRange(MessageBus& bus, const ChipType& type, int pageSize, int from,
                                   std::span<const std::uint8_t> bytes, const AckPolling& polling,
                                   const TransferProgress& progress, std::uint8_t device) {
    const int size = static_cast<int>(bytes.size());
    const TransferOutcome written = WriteChipRange(bus, type, pageSize, from, bytes, polling,
                                                   Part(progress, 0, 2 * size), device);
    if (!written.ok()) {
        return written;
    }
    std::vector<std::uint8_t> back(bytes.size());
    TransferOutcome read =
        ReadChipRange(bus, type, from, back, Part(progress, size, 2 * size), device);
    if (!read.ok()) {
        read.transfer = Transfer::Verify;
        return read;
    }
    const std::vector<int> differing = DifferingAddresses(bytes, back, back.size());
    if (!differing.empty()) {
        return {Transfer::Verify, TransferResult::Differs, from + differing.front(),
                static_cast<int>(differing.size())};
    }
    return written;
}
