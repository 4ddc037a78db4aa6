#include "cli/cli_options.h"

#include "bus/bus_delay_limits.h"
#include "bus/chip_address.h"
#include "bus/hex_text.h"
#include "sim/option_number.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::int32_t kMinBusDelay = 1; // 0 and below make every acknowledge fail

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

std::string TypeNames() {
    std::string out;
    for (const ChipType& t : kChipTypes) {
        out += (out.empty() ? "" : " ") + Lower(t.name);
    }
    return out;
}

std::optional<CliCommand> CommandNamed(std::string_view name) {
    if (name == "scan") {
        return CliCommand::Scan;
    }
    if (name == "read") {
        return CliCommand::Read;
    }
    if (name == "write") {
        return CliCommand::Write;
    }
    if (name == "verify") {
        return CliCommand::Verify;
    }
    if (name == "transfer") {
        return CliCommand::Transfer;
    }
    if (name == "check") {
        return CliCommand::Check;
    }
    return std::nullopt;
}

// A number within [low, high] for option `name`, or the usage error.
std::string ReadBounded(std::string_view name, std::string_view text, std::int64_t low,
                        std::int64_t high, std::int64_t& value) {
    const std::optional<std::int64_t> n = ParseCliNumber(text);
    if (!n) {
        return std::string(name) + ": " + Quoted(text) +
               " is not a number (decimal or 0x hexadecimal)";
    }
    if (*n < low || *n > high) {
        return std::string(name) + ": " + std::string(text) + " is outside " + std::to_string(low) +
               ".." + std::to_string(high);
    }
    value = *n;
    return {};
}

std::string ReadItem(std::string_view text, TransferItem& item) {
    const std::string lower = Lower(text);
    if (lower == "rs") {
        item = {TransferItem::Kind::RepeatedStart, 0};
        return {};
    }
    std::int64_t n = 0;
    if (lower.starts_with("r:")) {
        const std::string error =
            ReadBounded("transfer item " + Quoted(text), text.substr(2), 1, kMaxTransferRead, n);
        item = {TransferItem::Kind::Read, static_cast<int>(n)};
        return error;
    }
    if (!ParseCliNumber(text)) {
        return "transfer item " + Quoted(text) + " is not a byte, rs or r:N";
    }
    const std::string error = ReadBounded("transfer item " + Quoted(text), text, 0, 255, n);
    item = {TransferItem::Kind::Byte, static_cast<int>(n)};
    return error;
}

// What one command takes besides the common options; empty when it fits.
std::string CheckCommand(const std::string& name, const CliOptions& o,
                         const std::vector<std::string>& operands) {
    const bool onChip = o.command == CliCommand::Read || o.command == CliCommand::Write ||
                        o.command == CliCommand::Verify;
    if (o.type && !onChip) {
        return "--type is not used by " + name;
    }
    if (o.address && !onChip) {
        return "--address is not used by " + name;
    }
    if (o.smallPages && o.command != CliCommand::Write) {
        return "--8b applies to write only";
    }
    if (onChip) {
        if (!o.type) {
            return name + " needs --type (" + TypeNames() + ")";
        }
        if (operands.empty()) {
            return name + " needs a FILE";
        }
        if (operands.size() > 1) {
            return "unexpected argument " + Quoted(operands[1]);
        }
        if (o.address && !ChipCanSitAt(*o.type, static_cast<unsigned>(*o.address))) {
            return "--address: " + HexNumber(static_cast<unsigned>(*o.address), 2) +
                   " cannot be used: " + ChipAddressRule(*o.type);
        }
    }
    if ((o.command == CliCommand::Scan || o.command == CliCommand::Check) && !operands.empty()) {
        return "unexpected argument " + Quoted(operands[0]);
    }
    if (o.command == CliCommand::Transfer && operands.empty()) {
        return "transfer needs at least one item (a byte, rs or r:N)";
    }
    return {};
}

class Parser {
public:
    explicit Parser(std::span<const std::string> args) : args_(args) {}

    CliParsing run() {
        std::string error = readAll();
        if (help_) {
            return {CliOptions{}, {}};
        }
        if (error.empty()) {
            error = finish();
        }
        if (!error.empty()) {
            return {std::nullopt, error, fileFault_};
        }
        return {std::move(o_), {}};
    }

private:
    // Walks the arguments; stops at the first error (but still notes --help).
    std::string readAll() {
        std::string first;
        bool optionsEnded = false;
        for (std::size_t i = 0; i < args_.size(); ++i) {
            const std::string& arg = args_[i];
            std::string error;
            if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
                positional_.push_back(arg);
            } else if (arg == "--") {
                optionsEnded = true;
            } else if (arg == "-h" || arg == "--help") {
                help_ = true;
            } else {
                error = readOption(i);
            }
            if (first.empty()) {
                first = error;
            }
        }
        return first;
    }

    std::string readOption(std::size_t& i) {
        const std::string& arg = args_[i];
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        std::optional<std::string> value;
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        }
        if (name == "--8b") {
            if (value) {
                return "--8b takes no value";
            }
            o_.smallPages = true;
            return {};
        }
        if (!SimulationOptions::Takes(name) && name != "--port" && name != "--delay" &&
            name != "--type" && name != "--address") {
            return "unknown option " + Quoted(name);
        }
        if (!value) {
            if (i + 1 >= args_.size()) {
                return name + " needs a value";
            }
            value = args_[++i];
        }
        return takeValue(name, *value);
    }

    std::string takeValue(const std::string& name, const std::string& value) {
        std::int64_t n = 0;
        if (SimulationOptions::Takes(name)) {
            return simulation_.take(name, value);
        }
        if (name == "--port") {
            PortOptionReading port = ReadPortOption(value);
            if (!port) {
                return port.error;
            }
            o_.port = *port.port;
        } else if (name == "--delay") {
            if (std::string error = ReadBounded(name, value, kMinBusDelay, kMaxBusDelay, n);
                !error.empty()) {
                return error;
            }
            o_.delay = static_cast<std::int32_t>(n);
        } else if (name == "--address") {
            if (std::string error = ReadBounded(name, value, 0, 0xFF, n); !error.empty()) {
                return error;
            }
            if ((n & 1) != 0) {
                return "--address: " + value + " is a read form; give the write form " +
                       HexNumber(static_cast<unsigned>(n & 0xFE), 2);
            }
            o_.address = static_cast<int>(n);
        } else {
            o_.type = FindChipType(value);
            if (!o_.type) {
                return "--type: unknown type " + Quoted(value) + " (" + TypeNames() + ")";
            }
        }
        return {};
    }

    std::string finish() {
        if (positional_.empty()) {
            return "no command given (scan, read, write, verify, transfer, check)";
        }
        const std::string name = positional_.front();
        const std::optional<CliCommand> command = CommandNamed(name);
        if (!command) {
            return "unknown command " + Quoted(name);
        }
        o_.command = *command;
        const std::vector<std::string> operands(positional_.begin() + 1, positional_.end());
        if (std::string error = CheckCommand(name, o_, operands); !error.empty()) {
            return error;
        }
        if (o_.command == CliCommand::Transfer) {
            for (const std::string& text : operands) {
                TransferItem item;
                if (std::string error = ReadItem(text, item); !error.empty()) {
                    return error;
                }
                o_.items.push_back(item);
            }
        } else if (!operands.empty()) {
            o_.file = operands.front();
        }
        SimulationChoice simulation = simulation_.read();
        if (simulation.refused()) {
            fileFault_ = simulation.fault == SimulateFault::File;
            return simulation.error; // names the option and the item itself
        }
        o_.simulation = std::move(simulation.setup);
        o_.trace = simulation.trace.value_or("");
        return {};
    }

    std::span<const std::string> args_;
    CliOptions o_;
    std::vector<std::string> positional_;
    SimulationOptions simulation_;
    bool fileFault_ = false;
    bool help_ = false;
};

} // namespace

std::optional<std::int64_t> ParseCliNumber(std::string_view text) {
    if (text.size() > 1 && text[0] == '-') {
        text.remove_prefix(1);
        if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
            return std::nullopt; // a minus takes decimal digits only
        }
        const std::optional<std::int64_t> magnitude = ReadOptionNumber(text);
        return magnitude ? std::optional<std::int64_t>(-*magnitude) : std::nullopt;
    }
    return ReadOptionNumber(text);
}

CliParsing ParseCliOptions(std::span<const std::string> args) {
    return Parser(args).run();
}
