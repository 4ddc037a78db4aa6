// SPDX-License-Identifier: GPL-3.0-or-later
#include "programmer/dialogs/programmer_messages.h"

#include "base/hex_text.h"
#include "bus/chip_types.h"
#include "owl/resource_text.h"
#include "programmer/memory_image.h"
#include "res/string_ids.h"
#include "state/programmer_state.h"

namespace {

using namespace res::text;

ProgrammerMessage Warning(std::string text) {
    return {std::move(text), WindowText(kWarningCaption), MessageIcon::Exclamation};
}

int RecordFaultText(RecordFault fault) {
    switch (fault) {
    case RecordFault::BadRecord:
        break;
    case RecordFault::BadChecksum:
        return kBadChecksum;
    case RecordFault::BeyondImage:
        return kBeyondImage;
    case RecordFault::NoEndRecord:
        return kNoEndRecord;
    }
    return kBadRecord;
}

std::string Number(long long n) {
    return std::to_string(n);
}

} // namespace

std::string StoppedAtText(int address) {
    return WindowText(kStoppedAt, {HexText(static_cast<unsigned>(address), 4), Number(address)});
}

std::string AdapterFaultText(MessageFault fault) {
    switch (fault) {
    case MessageFault::None:
    case MessageFault::NoAcknowledge:
        break;
    case MessageFault::ArbitrationLost:
        return WindowText(kArbitrationLost);
    case MessageFault::BusTimeout:
        return WindowText(kBusTimeout);
    case MessageFault::AdapterGone:
        return WindowText(kAdapterGone);
    case MessageFault::Unsupported:
        return WindowText(kAdapterUnsupported);
    case MessageFault::Failed:
        return WindowText(kAdapterFailed);
    }
    return WindowText(kNoAnswer);
}

std::string ChipTypeText(int pages) {
    return pages == 0 ? WindowText(kNoChipType) : ChipTypeName(pages);
}

std::string BytesDoneText(int done, int total) {
    if (total <= 0) {
        return WindowText(kNoBytes);
    }
    return WindowText(kBytesDone, {Number(done), Number(total)});
}

ProgrammerMessage TransferMessage(const TransferOutcome& outcome) {
    const bool load = outcome.transfer == Transfer::Load;
    const bool verify = outcome.transfer == Transfer::Verify;
    switch (outcome.result) {
    case TransferResult::Done:
        return {WindowText(load ? kLoadDone : kWriteDone), WindowText(kBusOperationCaption),
                MessageIcon::None};
    case TransferResult::NoChip:
        return Warning(WindowText(kNoChip));
    case TransferResult::BufferEmpty:
        return Warning(WindowText(kBufferEmpty));
    case TransferResult::Stopped:
        if (load) {
            return Warning(WindowText(kLoadStopped));
        }
        return Warning(WindowText(verify ? kVerifyStoppedAt : kWriteStoppedAt,
                                  {StoppedAtText(outcome.stoppedAt)}));
    case TransferResult::Differs:
        return Warning(WindowText(
            kVerifyFailed, {Number(outcome.differences), StoppedAtText(outcome.firstDifference)}));
    case TransferResult::NoAnswer:
    case TransferResult::WriteCycleEndless:
        break;
    }
    const int stopped = load ? kNoAnswerLoad : verify ? kNoAnswerVerify : kNoAnswerWrite;
    return Warning(
        WindowText(stopped, {AdapterFaultText(outcome.fault), StoppedAtText(outcome.stoppedAt)}));
}

std::optional<ProgrammerMessage> BusCheckMessage(const BusCheck& check, int base) {
    switch (check.finding) {
    case BusFinding::Idle:
    case BusFinding::Recovered:
        return std::nullopt;
    case BusFinding::NoPort:
        return Warning(WindowText(kNoPortAt, {PortBaseText(base)}));
    case BusFinding::NoAdapter:
        return Warning(WindowText(kNoAdapter));
    case BusFinding::SdaHeldLow:
        return Warning(WindowText(kSdaHeldLow));
    }
    return std::nullopt;
}

ProgrammerMessage WriteQuestion(const ProgrammerState& state, const ImageOrigin& origin) {
    std::string from;
    switch (origin.source) {
    case ImageSource::StartUp:
        from = WindowText(kBufferFromStartUp);
        break;
    case ImageSource::ChipLoad:
        from = WindowText(kBufferFromChip);
        break;
    case ImageSource::BufferFile:
        from = WindowText(kBufferFromFile, {origin.file});
        break;
    }
    return Warning(WindowText(
        kWriteQuestion, {ChipTypeText(state.eepPages), Number(state.eepPages * kBlockSize), from}));
}

ProgrammerMessage CompareMessage(const ImageComparison& found) {
    if (found.same()) {
        return {WindowText(kSame), WindowText(kComparisonCaption), MessageIcon::None};
    }
    return {WindowText(kDiffering, {Number(found.count), StoppedAtText(found.first)}),
            WindowText(kComparisonCaption), MessageIcon::Exclamation};
}

std::optional<ProgrammerMessage> FileMessage(const FileOutcome& outcome) {
    switch (outcome.result) {
    case FileResult::Done:
        return std::nullopt;
    case FileResult::CannotOpen:
        return Warning(WindowText(kCannotOpen, {outcome.path, outcome.reason}));
    case FileResult::CannotWrite:
        return Warning(WindowText(kCannotWrite, {outcome.path, outcome.reason}));
    case FileResult::Malformed:
        return Warning(WindowText(kMalformedFile, {outcome.path, Number(outcome.line),
                                                   WindowText(RecordFaultText(outcome.fault))}));
    }
    return std::nullopt;
}
