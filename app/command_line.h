#pragma once
// The program's command line:
//   tirvesk [--simulate LIST] [--trace FILE.vcd]
//   tirvesk --help | --version

#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    enum Action { Run, Help, Version, Refuse };
    Action action = Run;
    std::optional<std::string> simulate;    // the LIST, not yet checked
    std::optional<std::string> trace;       // VCD file of the simulated bus
    std::optional<std::string> screenshots; // folder for the documentation's pictures
    std::string error;                      // why the line was refused
};

// Reads the arguments after the program name. "--opt VALUE" and "--opt=VALUE"
// both work; an unknown or repeated option, a missing value, an argument that
// is no option and --trace without --simulate are refused.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// What --help prints.
std::string UsageText();
// What --version prints.
std::string VersionText();
