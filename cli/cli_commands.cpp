#include "cli/cli_commands.h"

#include "base/hex_text.h"
#include "bus/byte_bits.h"
#include "bus/iic_line.h"
#include "cli/cli_files.h"
#include "cli/cli_messages.h"
#include "cli/cli_series.h"
#include "cli/hex_dump.h"
#include "cli/progress_line.h"
#include "programmer/blank_check.h"
#include "programmer/buffer_file.h"
#include "programmer/changed_write.h"
#include "programmer/compare_bytes.h"
#include "programmer/detection.h"
#include "programmer/image_transfer.h"
#include "programmer/type_selection.h"
#include "sim/stop_signals.h"
#include "state/programmer_state.h"

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Where the lines for the user go: standard error when the data goes to
// standard output.
std::ostream& Notes(CliOutput& output, const std::string& file) {
    return file == kStandardStream ? output.err : output.out;
}

TransferProgress Progress(CliOutput& output, const char* phase) {
    output.progress.begin(phase);
    return [&output](int done, int total) {
        output.progress.show(done, total);
        return true;
    };
}

// Reads bytes.size() bytes from byte `from` of the chip.
bool ReadChip(MessageBus& bus, const CliOptions& options, int from, Bytes& bytes, const char* phase,
              CliOutput& output) {
    const TransferOutcome outcome =
        ReadChipRange(bus, *options.type, from, bytes, Progress(output, phase), Device(options));
    output.progress.end();
    if (!outcome.ok()) {
        Fail(output, TransferFailureText(outcome, options.type->name));
        return false;
    }
    return true;
}

// Lists the first of the differing bytes on `out`.
void ListDifferences(int from, const std::vector<int>& differing, const Bytes& expected,
                     const Bytes& actual, std::ostream& out) {
    for (std::size_t i = 0; i < differing.size() && i < kListedDifferences; ++i) {
        const auto at = static_cast<std::size_t>(differing[i]);
        out << AddressText(from + differing[i]) << ": expected " << HexNumber(expected[at], 2)
            << ", read " << HexNumber(actual[at], 2) << '\n';
    }
}

// Reads back as many bytes from `from` as `expected` holds and compares.
int CheckChip(MessageBus& bus, const CliOptions& options, int from, const Bytes& expected,
              const std::string& against, const char* phase, CliOutput& output) {
    const ChipType& type = *options.type;
    Bytes actual(expected.size());
    if (!ReadChip(bus, options, from, actual, phase, output)) {
        return kExitFailed;
    }
    const std::vector<int> differing = DifferingAddresses(expected, actual, expected.size());
    ListDifferences(from, differing, expected, actual, output.out);
    const std::size_t count = differing.size();
    const int first = count > 0 ? differing.front() : 0;
    if (count > 0) {
        return Fail(output,
                    "the " + std::string(type.name) + " differs from " + against + " in " +
                        std::to_string(count) + " of the " + std::to_string(expected.size()) +
                        " bytes at " + SpanText(from, expected.size()) + ", the first at " +
                        AddressText(from + first),
                    kExitDiffers);
    }
    return kExitDone;
}

// Page writes of `bytes` from byte `from`, then the read-back.
int WriteAndCheck(MessageBus& bus, const CliOptions& options, int from, const Bytes& bytes,
                  const std::string& against, CliOutput& output, const AckPolling& polling) {
    const ChipType& type = *options.type;
    SelectChipType(programmerState, type, options.smallPages);
    const TransferOutcome written =
        WriteChipRange(bus, type, WritePageSize(programmerState), from, bytes, polling,
                       Progress(output, "write"), Device(options));
    output.progress.end();
    if (!written.ok()) {
        return Fail(output, TransferFailureText(written, type.name));
    }
    return CheckChip(bus, options, from, bytes, against, "check", output);
}

// Page writes of only the pages that differ, then the read-back of what was
// written.
int WriteChangedAndCheck(MessageBus& bus, const CliOptions& options, const InputImage& image,
                         const std::string& name, CliOutput& output, const AckPolling& polling) {
    const ChipType& type = *options.type;
    SelectChipType(programmerState, type, options.smallPages);
    const ChangedWrite written =
        WriteChangedRange(bus, type, WritePageSize(programmerState), image.at, image.bytes, polling,
                          Progress(output, "compare and write"), Device(options));
    output.progress.end();
    if (!written.ok()) {
        return Fail(output, TransferFailureText(written.outcome, type.name),
                    written.outcome.result == TransferResult::Differs ? kExitDiffers : kExitFailed);
    }
    const ChangePlan& plan = written.plan;
    const std::string where =
        std::string(type.name) + " at " + SpanText(image.at, image.bytes.size());
    if (plan.nothingToDo()) {
        output.out << "the " << where << " already holds " << name << ": nothing written ("
                   << plan.pages << " pages compared)\n";
        return kExitDone;
    }
    const auto count = [](int n, const char* what) {
        return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
    };
    output.out << "wrote " << plan.pagesWritten() << " of " << count(plan.pages, "page") << " ("
               << count(plan.bytesWritten(), "byte") << ") of " << name << " into the " << where
               << " and read them back; " << count(plan.pagesSkipped(), "page")
               << " already matched and were skipped\n";
    return kExitDone;
}

} // namespace

// Where the chip's address pins put it: --address, or 0xa0 (write form).
std::uint8_t Device(const CliOptions& options) {
    return static_cast<std::uint8_t>(options.address.value_or(kChipDeviceA0));
}

// The bytes of the chip a command works on: --range, or the whole chip.
ByteRange ChipSpan(const CliOptions& options) {
    return options.range.value_or(ByteRange{0, options.type->size()});
}

// "the 24C16 (2048 bytes)" or "the range 0x01f0..0x020f (32 bytes)".
std::string RoomText(const CliOptions& options) {
    const ByteRange span = ChipSpan(options);
    const std::string room = options.range ? "the range " + SpanText(span.from, span.count)
                                           : "the " + std::string(options.type->name);
    return room + " (" + std::to_string(span.count) + " bytes)";
}

void SelectChipType(ProgrammerState& state, const ChipType& type, bool smallPages) {
    ChooseChipType(state, type, state.chipDevice);
    state.eepSmallPages = smallPages ? 1 : 0;
}

int RunScan(MessageBus& bus, CliOutput& output) {
    const Detection found = Detect(bus, programmerState);
    for (const std::string& text : found.scan.addresses) {
        ByteBits bits;
        bits.FromText(text.c_str());
        const auto address = static_cast<unsigned>(bits.ToByte());
        output.out << HexNumber(address, 2) << "  " << HexNumber(address >> 1, 2) << '\n';
    }
    if (found.pages == 0) {
        output.out << "type: unknown (" << found.scan.answered() << " addresses)\n";
    } else {
        output.out << "type: " << found.typeName << '\n';
    }
    return kExitDone;
}

int RunRead(MessageBus& bus, const CliOptions& options, CliOutput& output) {
    const ChipType& type = *options.type;
    SelectChipType(programmerState, type, false);
    const ByteRange span = ChipSpan(options);
    Bytes bytes(static_cast<std::size_t>(span.count));
    if (!ReadChip(bus, options, span.from, bytes, "read", output) ||
        !WriteImageOutput(options, bytes, span.from, output)) {
        return kExitFailed;
    }
    Notes(output, options.file) << "read " << bytes.size() << " bytes of the " << type.name
                                << " at " << SpanText(span.from, bytes.size()) << " into "
                                << OutputName(options.file) << '\n';
    return kExitDone;
}

int RunWrite(MessageBus& bus, const CliOptions& options, CliOutput& output,
             const AckPolling& polling) {
    const std::optional<InputImage> image =
        ReadImageInput(options, ChipSpan(options), RoomText(options), EmptyFile::Refused, output);
    if (!image) {
        return kExitFailed;
    }
    const std::string name = InputName(options.file);
    if (options.changed) {
        return WriteChangedAndCheck(bus, options, *image, name, output, polling);
    }
    if (const int status =
            WriteAndCheck(bus, options, image->at, image->bytes, name, output, polling);
        status != kExitDone) {
        return status;
    }
    output.out << "wrote " << image->bytes.size() << " bytes of " << name << " into the "
               << options.type->name << " at " << SpanText(image->at, image->bytes.size())
               << " and read them back\n";
    return kExitDone;
}

int RunVerify(MessageBus& bus, const CliOptions& options, CliOutput& output) {
    const ChipType& type = *options.type;
    SelectChipType(programmerState, type, false);
    const ByteRange span = ChipSpan(options);
    const std::optional<InputImage> image =
        ReadImageInput(options, span, RoomText(options), EmptyFile::Refused, output);
    if (!image) {
        return kExitFailed;
    }
    const std::string name = InputName(options.file);
    const std::size_t count = image->bytes.size();
    if (const int status = CheckChip(bus, options, image->at, image->bytes, name, "read", output);
        status != kExitDone) {
        return status;
    }
    output.out << "the " << type.name << " matches " << name << ": " << count << " bytes at "
               << SpanText(image->at, count);
    if (count < static_cast<std::size_t>(span.count)) {
        output.out << " (" << name << " holds fewer than the " << span.count << " bytes of "
                   << (options.range ? "the range" : "the chip") << ")";
    }
    output.out << '\n';
    return kExitDone;
}

int RunDump(MessageBus& bus, const CliOptions& options, CliOutput& output) {
    SelectChipType(programmerState, *options.type, false);
    const ByteRange span = ChipSpan(options);
    Bytes bytes(static_cast<std::size_t>(span.count));
    if (!ReadChip(bus, options, span.from, bytes, "read", output)) {
        return kExitFailed;
    }
    WriteHexDump(output.out, bytes, static_cast<std::uint32_t>(span.from), !options.allRows);
    return FlushOutput(output) ? kExitDone : kExitFailed;
}

int RunFileDump(const CliOptions& options, CliOutput& output) {
    const std::optional<InputImage> image =
        ReadImageInput(options, ByteRange{0, kBufferFileMaxSize},
                       "the largest chip (" + std::to_string(kBufferFileMaxSize) + " bytes)",
                       EmptyFile::Allowed, output);
    if (!image) {
        return kExitFailed;
    }
    const auto size = static_cast<int>(image->bytes.size());
    const ByteRange span = options.range.value_or(ByteRange{image->at, size});
    if (span.from < image->at || span.from + span.count > image->at + size) {
        return Fail(output, "--range " + SpanText(span.from, span.count) + " is beyond " +
                                InputName(options.file) + " (" +
                                (size == 0 ? std::string("no bytes")
                                           : "bytes " + SpanText(image->at, image->bytes.size())) +
                                ")");
    }
    const auto shown = std::span<const std::uint8_t>(image->bytes)
                           .subspan(static_cast<std::size_t>(span.from - image->at),
                                    static_cast<std::size_t>(span.count));
    WriteHexDump(output.out, shown, static_cast<std::uint32_t>(span.from), !options.allRows);
    return FlushOutput(output) ? kExitDone : kExitFailed;
}

int RunErase(MessageBus& bus, const CliOptions& options, CliOutput& output,
             const AckPolling& polling) {
    const ByteRange span = ChipSpan(options);
    const Bytes bytes(static_cast<std::size_t>(span.count), options.fill);
    const std::string fill = HexNumber(options.fill, 2);
    if (const int status = WriteAndCheck(bus, options, span.from, bytes, fill, output, polling);
        status != kExitDone) {
        return status;
    }
    output.out << "filled the " << options.type->name << " at " << SpanText(span.from, bytes.size())
               << " with " << fill << " and read it back\n";
    return kExitDone;
}

namespace {

// Bytes read, as the transfer prints them: "0x12 0x34".
std::string ReadText(std::span<const std::uint8_t> bytes) {
    std::string text;
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        text += (k > 0 ? " " : "") + HexNumber(bytes[k], 2);
    }
    return text;
}

// The items as whole messages, on an adapter that sends nothing else.
int RunTransferMessages(MessageBus& bus, std::span<const TransferItem> items, CliOutput& output) {
    std::optional<ComposedMessages> composed = MessagesOf(items);
    if (!composed) {
        return Fail(output, "transfer: this adapter sends whole I2C messages only: every part must "
                            "begin with an address byte, a write-form address be followed by "
                            "bytes, a read-form address by one r:N");
    }
    if (const MessageResult sent = composed->run(bus); !sent.ok()) {
        return Fail(output,
                    "transfer: " +
                        MessageFaultText(
                            sent, composed->parts[static_cast<std::size_t>(sent.message)].address));
    }
    for (const ComposedMessages::Part& part : composed->parts) {
        if (part.kind == I2cMessage::Kind::Read) {
            output.out << ReadText(part.bytes) << '\n';
        }
    }
    return kExitDone;
}

} // namespace

int RunBlank(MessageBus& bus, const CliOptions& options, CliOutput& output) {
    const ChipType& type = *options.type;
    SelectChipType(programmerState, type, false);
    const ByteRange span = ChipSpan(options);
    Bytes bytes(static_cast<std::size_t>(span.count));
    if (!ReadChip(bus, options, span.from, bytes, "read", output)) {
        return kExitFailed;
    }
    const BlankCheck check = CheckBlank(span.from, bytes);
    const std::string where = std::string(type.name) + " at " + SpanText(span.from, bytes.size());
    if (!check.blank()) {
        return Fail(output,
                    "the " + where + " is not blank: " + std::to_string(check.count) + " of the " +
                        std::to_string(bytes.size()) + " bytes are not 0xff, the first at " +
                        AddressText(*check.first),
                    kExitDiffers);
    }
    output.out << "the " << where << " is blank: every byte is 0xff\n";
    return kExitDone;
}

int RunTransfer(MessageBus& bus, std::span<const TransferItem> items, CliOutput& output) {
    IIC_line* bitLine = bus.bitLine();
    if (bitLine == nullptr) {
        return RunTransferMessages(bus, items, output);
    }
    IIC_line& line = *bitLine;
    std::vector<std::string> lines;
    line.Start(); // idle -> SCL low, SDA low
    for (std::size_t i = 0; i < items.size(); ++i) {
        const TransferItem& item = items[i];
        switch (item.kind) {
        case TransferItem::Kind::Byte:
            if (line.WriteByte(static_cast<std::int16_t>(item.value)) != LINE_OK) {
                line.Stop();
                return Fail(output, "transfer: " + HexNumber(static_cast<unsigned>(item.value), 2) +
                                        " (item " + std::to_string(i + 1) +
                                        ") was not acknowledged");
            }
            break;
        case TransferItem::Kind::RepeatedStart:
            line.RepeatedStart();
            break;
        case TransferItem::Kind::Read: {
            std::vector<std::uint8_t> read;
            for (int k = 0; k < item.value; ++k) {
                std::int16_t value = 0;
                line.ReadByte(value);
                read.push_back(static_cast<std::uint8_t>(value));
                if (k + 1 < item.value) {
                    line.Ack(); // every byte but the item's last
                }
            }
            lines.push_back(ReadText(read));
            break;
        }
        }
    }
    line.Stop(); // -> idle
    for (const std::string& text : lines) {
        output.out << text << '\n';
    }
    return kExitDone;
}

int RunBusCheck(int base, CliOutput& output) {
    const BusCheck check = CheckBus(base);
    if (!check.usable()) {
        return Fail(output, BusCheckText(check, base));
    }
    if (check.finding == BusFinding::Recovered) {
        Note(output, BusCheckText(check, base));
    }
    return kExitDone;
}

int RunCheck(int base, const std::string& identity, CliOutput& output) {
    output.out << identity << '\n';
    const BusCheck check = CheckBus(base);
    output.out << BusCheckText(check, base) << '\n';
    return check.usable() ? kExitDone : kExitFailed;
}

bool NeedsAdapter(const CliOptions& options) {
    return options.command != CliCommand::Dump || options.type.has_value();
}

int RunCommand(MessageBus& bus, const CliOptions& options, const std::string& identity,
               CliOutput& output) {
    programmerState.busDelay = options.delay;
    IIC_line* line = bus.bitLine();
    if (options.command == CliCommand::Check) {
        if (line == nullptr) {
            // Only the parallel port's lines can be probed one by one; the
            // others report a stuck bus as the first transfer's timeout.
            output.out << identity << '\n' << kMessageAdapterCheck << '\n';
            return kExitDone;
        }
        return RunCheck(line->port(), identity, output);
    }
    if (line != nullptr) {
        if (const int status = RunBusCheck(line->port(), output); status != kExitDone) {
            return status;
        }
    }
    switch (options.command) {
    case CliCommand::Scan:
        return RunScan(bus, output);
    case CliCommand::Read:
        return RunRead(bus, options, output);
    case CliCommand::Write:
        return RunWrite(bus, options, output);
    case CliCommand::Verify:
        return RunVerify(bus, options, output);
    case CliCommand::Dump:
        return RunDump(bus, options, output);
    case CliCommand::Erase:
        return RunErase(bus, options, output);
    case CliCommand::Blank:
        return RunBlank(bus, options, output);
    case CliCommand::Program: {
        SeriesPacing pacing;
        pacing.wait = [](std::chrono::nanoseconds pause) { std::this_thread::sleep_for(pause); };
        pacing.stopAsked = [] { return StopSignalCaught(); };
        return RunProgram(bus, options, output, pacing);
    }
    case CliCommand::Transfer:
        return RunTransfer(bus, options.items, output);
    case CliCommand::Check:
    case CliCommand::Help:
    case CliCommand::Version:
        break;
    }
    return kExitUsage;
}
