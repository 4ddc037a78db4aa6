#pragma once
// The command line of tirvesk-cli, parsed into a plain record. Every usage
// error ends the parse with a message that names the argument at fault.

#include "bus/chip_types.h"
#include "sim/port_option.h"
#include "sim/simulate_option.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class CliCommand { Help, Scan, Read, Write, Verify, Transfer, Check };

// One item of a composed transaction.
struct TransferItem {
    enum class Kind { Byte, RepeatedStart, Read };
    Kind kind = Kind::Byte;
    int value = 0; // Byte: the byte; Read: how many bytes

    bool operator==(const TransferItem&) const = default;
};

// The most bytes one "r:N" item reads: the size of the largest chip.
inline constexpr int kMaxTransferRead = 65536;

struct CliOptions {
    CliCommand command = CliCommand::Help;
    std::optional<SimulationSetup> simulation; // --simulate: the simulated adapter
    std::string trace;                         // --trace: VCD file of the simulated bus
    PortOption port;
    std::int32_t delay = 3;
    std::optional<ChipType> type; // --type (read, write, verify)
    std::optional<int> address;   // --address (read, write, verify): device byte, write form
    bool smallPages = false;      // --8b (write)
    std::string file;             // read, write, verify
    std::vector<TransferItem> items;
};

struct CliParsing {
    std::optional<CliOptions> options;
    std::string error;      // the usage error, without the program name
    bool fileFault = false; // error names a file that cannot be used: no usage error

    explicit operator bool() const { return options.has_value(); }
};

// A number as the command line takes it: decimal (with an optional minus) or
// 0x hexadecimal, nothing else. Values beyond 64 bits saturate.
std::optional<std::int64_t> ParseCliNumber(std::string_view text);

// Parses the arguments after the program name. Options may stand before or
// after the command, as "--name value" or "--name=value"; "--" ends them.
CliParsing ParseCliOptions(std::span<const std::string> args);
