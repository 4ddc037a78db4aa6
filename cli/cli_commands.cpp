#include "cli/cli_commands.h"

#include "bus/byte_bits.h"
#include "bus/hex_text.h"
#include "bus/iic_line.h"
#include "cli/progress_line.h"
#include "programmer/buffer_file.h"
#include "programmer/compare_bytes.h"
#include "programmer/detection.h"
#include "programmer/programmer_messages.h"
#include "state/programmer_state.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

int Fail(CliOutput& output, const std::string& message) {
    output.progress.end();
    output.err << "tirvesk-cli: " << message << '\n';
    return kExitFailed;
}

std::string TransferFailure(const TransferOutcome& outcome) {
    return TransferMessage(outcome).text;
}

int FileFailure(CliOutput& output, const FileOutcome& outcome) {
    return Fail(output, FileMessage(outcome).value_or(ProgrammerMessage{}).text);
}

// The buffer-file reader takes at most 65536 bytes, the size of the largest
// chip; a regular file beyond that is still too large for it.
bool LargerThan(const std::string& file, const Bytes& bytes, const ChipType& type) {
    if (bytes.size() > static_cast<std::size_t>(type.size())) {
        return true;
    }
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    return !error && size > static_cast<std::uintmax_t>(type.size());
}

// Reads the file that is to go into (or be compared with) a chip of `type`.
bool ReadChipFile(const std::string& file, const ChipType& type, Bytes& bytes, CliOutput& output) {
    if (const FileOutcome read = ReadFileBytes(file, bytes); !read.ok()) {
        FileFailure(output, read);
        return false;
    }
    if (LargerThan(file, bytes, type)) {
        Fail(output, file + " is larger than the " + std::string(type.name) + " (" +
                         std::to_string(type.size()) + " bytes): nothing done");
        return false;
    }
    return true;
}

TransferProgress Progress(CliOutput& output, const char* phase) {
    output.progress.begin(phase);
    return [&output](int done, int total) {
        output.progress.show(done, total);
        return true;
    };
}

// Reads bytes.size() bytes from byte 0 of the chip.
bool ReadChip(IIC_line& line, std::uint8_t device, Bytes& bytes, const char* phase,
              CliOutput& output) {
    const TransferOutcome outcome =
        ReadChipBytes(line, programmerState.eepPages, bytes, Progress(output, phase), device);
    output.progress.end();
    if (!outcome.ok()) {
        Fail(output, TransferFailure(outcome));
        return false;
    }
    return true;
}

// Lists the first differences on `out`; returns how many bytes differ.
std::size_t ListDifferences(const Bytes& expected, const Bytes& actual, std::ostream& out) {
    const std::vector<int> differing = DifferingAddresses(expected, actual, expected.size());
    for (std::size_t i = 0; i < differing.size() && i < kListedDifferences; ++i) {
        const auto at = static_cast<std::size_t>(differing[i]);
        char text[64];
        std::snprintf(text, sizeof text, "0x%04x: expected 0x%02x, read 0x%02x\n", differing[i],
                      expected[at], actual[at]);
        out << text;
    }
    return differing.size();
}

// Reads back as many bytes as `expected` holds and compares.
int CheckChip(IIC_line& line, const ChipType& type, std::uint8_t device, const Bytes& expected,
              const std::string& against, const char* phase, CliOutput& output) {
    Bytes actual(expected.size());
    if (!ReadChip(line, device, actual, phase, output)) {
        return kExitFailed;
    }
    const std::size_t count = ListDifferences(expected, actual, output.out);
    if (count > 0) {
        const auto first = std::mismatch(expected.begin(), expected.end(), actual.begin()).first;
        Fail(output, "the " + std::string(type.name) + " differs from " + against + " in " +
                         std::to_string(count) + " of " + std::to_string(expected.size()) +
                         " bytes, the first at " +
                         HexNumber(static_cast<unsigned>(first - expected.begin()), 4));
        return kExitDiffers;
    }
    return kExitDone;
}

} // namespace

void SelectChipType(ProgrammerState& state, const ChipType& type, bool smallPages) {
    state.eepPages = static_cast<std::int16_t>(type.blocks);
    state.largeTypePages =
        static_cast<std::int16_t>(TakesTwoAddressBytes(type.blocks) ? type.blocks : 0);
    state.eepSmallPages = smallPages ? 1 : 0;
}

int RunScan(IIC_line& line, CliOutput& output) {
    const Detection found = Detect(line, programmerState);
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

int RunRead(IIC_line& line, const ChipType& type, const std::string& file, CliOutput& output,
            std::uint8_t device) {
    SelectChipType(programmerState, type, false);
    Bytes bytes(static_cast<std::size_t>(type.size()));
    if (!ReadChip(line, device, bytes, "read", output)) {
        return kExitFailed;
    }
    if (const FileOutcome written = WriteFileBytes(file, bytes); !written.ok()) {
        return FileFailure(output, written);
    }
    output.out << "read " << bytes.size() << " bytes of the " << type.name << " into " << file
               << '\n';
    return kExitDone;
}

int RunWrite(IIC_line& line, const ChipType& type, bool smallPages, const std::string& file,
             CliOutput& output, const AckPolling& polling, std::uint8_t device) {
    SelectChipType(programmerState, type, smallPages);
    Bytes bytes;
    if (!ReadChipFile(file, type, bytes, output)) {
        return kExitFailed;
    }
    if (bytes.empty()) {
        return Fail(output, file + " is empty: nothing to write");
    }
    const TransferOutcome written =
        WriteChipBytes(line, programmerState.eepPages, WritePageSize(programmerState), bytes,
                       polling, Progress(output, "write"), device);
    output.progress.end();
    if (!written.ok()) {
        return Fail(output, TransferFailure(written));
    }
    if (const int status = CheckChip(line, type, device, bytes, file, "check", output);
        status != kExitDone) {
        return status;
    }
    output.out << "wrote " << bytes.size() << " bytes of " << file << " into the " << type.name
               << " and read them back\n";
    return kExitDone;
}

int RunVerify(IIC_line& line, const ChipType& type, const std::string& file, CliOutput& output,
              std::uint8_t device) {
    SelectChipType(programmerState, type, false);
    Bytes bytes;
    if (!ReadChipFile(file, type, bytes, output)) {
        return kExitFailed;
    }
    if (const int status = CheckChip(line, type, device, bytes, file, "read", output);
        status != kExitDone) {
        return status;
    }
    output.out << "the " << type.name << " matches " << file << " (" << bytes.size() << " bytes)\n";
    return kExitDone;
}

int RunTransfer(IIC_line& line, std::span<const TransferItem> items, CliOutput& output) {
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
            std::string text;
            for (int k = 0; k < item.value; ++k) {
                std::int16_t value = 0;
                line.ReadByte(value);
                text += (k > 0 ? " " : "") + HexNumber(static_cast<unsigned>(value), 2);
                if (k + 1 < item.value) {
                    line.Ack(); // every byte but the item's last
                }
            }
            lines.push_back(std::move(text));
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

std::string BusCheckText(const BusCheck& check, int base) {
    switch (check.finding) {
    case BusFinding::Idle:
        return "the I2C bus is idle: SDA follows the adapter";
    case BusFinding::Recovered:
        return "the I2C bus was blocked (SDA held low) and was freed with " +
               std::to_string(check.clocks) + (check.clocks == 1 ? " clock" : " clocks") +
               " and a STOP";
    case BusFinding::NoPort:
        return "no port at address " + HexNumber(static_cast<unsigned>(base)) +
               " (the data register does not read back what was written)";
    case BusFinding::NoAdapter:
        return "the adapter does not answer (SDA does not follow when driven low): "
               "check its connection to the port";
    case BusFinding::SdaHeldLow:
        return "the I2C bus is blocked: SDA stays low through " + std::to_string(check.clocks) +
               " clocks and a STOP";
    }
    return {};
}

int RunBusCheck(int base, CliOutput& output) {
    const BusCheck check = CheckBus(base);
    if (!check.usable()) {
        return Fail(output, BusCheckText(check, base));
    }
    if (check.finding == BusFinding::Recovered) {
        output.err << "tirvesk-cli: " << BusCheckText(check, base) << '\n';
    }
    return kExitDone;
}

int RunCheck(int base, const std::string& identity, CliOutput& output) {
    output.out << identity << '\n';
    const BusCheck check = CheckBus(base);
    output.out << BusCheckText(check, base) << '\n';
    return check.usable() ? kExitDone : kExitFailed;
}

int RunCommand(IIC_line& line, const CliOptions& options, CliOutput& output) {
    programmerState.busDelay = options.delay;
    const auto device = static_cast<std::uint8_t>(options.address.value_or(kChipDeviceA0));
    switch (options.command) {
    case CliCommand::Scan:
    case CliCommand::Read:
    case CliCommand::Write:
    case CliCommand::Verify:
        if (const int status = RunBusCheck(line.port(), output); status != kExitDone) {
            return status;
        }
        break;
    case CliCommand::Transfer:
    case CliCommand::Check:
    case CliCommand::Help:
        break;
    }
    switch (options.command) {
    case CliCommand::Scan:
        return RunScan(line, output);
    case CliCommand::Read:
        return RunRead(line, *options.type, options.file, output, device);
    case CliCommand::Write:
        return RunWrite(line, *options.type, options.smallPages, options.file, output, {}, device);
    case CliCommand::Verify:
        return RunVerify(line, *options.type, options.file, output, device);
    case CliCommand::Transfer:
        return RunTransfer(line, options.items, output);
    case CliCommand::Check:
    case CliCommand::Help:
        break;
    }
    return kExitUsage;
}
