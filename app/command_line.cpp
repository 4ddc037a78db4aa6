#include "app/command_line.h"

#include <string_view>

namespace {

struct ValueOption {
    std::string_view name;
    std::optional<std::string> CommandLine::*field;
};

constexpr ValueOption kValueOptions[] = {
    {"--simulate", &CommandLine::simulate},
    {"--trace", &CommandLine::trace},
    {"--screenshot", &CommandLine::screenshots}, // not in the usage: for docs/
};

CommandLine Refused(std::string why) {
    CommandLine line;
    line.action = CommandLine::Refuse;
    line.error = std::move(why);
    return line;
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            line.action = CommandLine::Help;
            return line;
        }
        if (arg == "--version") {
            line.action = CommandLine::Version;
            return line;
        }
        const ValueOption* option = nullptr;
        std::optional<std::string> value;
        for (const ValueOption& o : kValueOptions) {
            if (arg == o.name) {
                option = &o;
            } else if (arg.size() > o.name.size() && arg.substr(0, o.name.size()) == o.name &&
                       arg[o.name.size()] == '=') {
                option = &o;
                value = std::string(arg.substr(o.name.size() + 1));
            }
        }
        if (option == nullptr) {
            return Refused(arg.starts_with("-") ? "unknown option '" + std::string(arg) + "'"
                                                : "unexpected argument '" + std::string(arg) + "'");
        }
        if (!value) {
            if (i + 1 >= args.size()) {
                return Refused("option '" + std::string(option->name) + "' needs a value");
            }
            value = args[++i];
        }
        if (value->empty()) {
            return Refused("option '" + std::string(option->name) + "' needs a value");
        }
        if (line.*(option->field)) {
            return Refused("option '" + std::string(option->name) + "' given twice");
        }
        line.*(option->field) = *value;
    }
    if (line.trace && !line.simulate) {
        return Refused("--trace records the simulated bus: it needs --simulate");
    }
    return line;
}

std::string UsageText() {
    return "Usage: tirvesk [--simulate LIST] [--trace FILE.vcd]\n"
           "       tirvesk --help | --version\n"
           "\n"
           "Tirvesk LT drives an I2C adapter on a PC parallel port. Without options it\n"
           "works on the real port chosen in \"Adres bazowy...\" (F4).\n"
           "\n"
           "  --simulate LIST   put a simulated adapter on the chosen port instead;\n"
           "                    LIST is comma-separated TYPE[@ADDR][=FILE]:\n"
           "                      TYPE  24c02 24c04 24c08 24c16 24c32 24c64 24c128\n"
           "                            24c256 24c512, or device\n"
           "                      ADDR  device address byte in write form, e.g. 0xa0\n"
           "                            (default 0xa0; required for device)\n"
           "                      FILE  initial contents of the chip, raw bytes\n"
           "                            (default: erased, all 0xFF)\n"
           "                    and faults as items:\n"
           "                      hold-sda    a chip holds SDA low until clocked free\n"
           "                      short-sda   SDA tied low for good\n"
           "                      no-adapter  the port is there, nothing plugged in\n"
           "                      no-port     nothing at the port's address\n"
           "  --trace FILE.vcd  record SCL and SDA of the simulated bus as a VCD file\n"
           "  --help            show this text\n"
           "  --version         show the program's version\n"
           "\n"
           "Examples: tirvesk --simulate 24c16,device@0x40 --trace bus.vcd\n"
           "          tirvesk --simulate 24c16,hold-sda\n";
}

std::string VersionText() {
    return "Tirvesk LT for IIC operations 1.1.1\n";
}
