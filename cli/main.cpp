// tirvesk-cli: the bus driver and the EEPROM programmer from a terminal.

#include "cli/descriptor_output.h"
#include "cli/run_cli.h"
#include "res/version_block.h"

#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

// The version block that --version reads back from this program file.
TIRVESK_DEFINE_VERSION_SECTION();

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Standard output through a buffer that keeps the reason a write failed.
    DescriptorOutput standardOutput(STDOUT_FILENO);
    std::ostream out(&standardOutput);
    return RunCli(args, out, std::cerr, ::isatty(STDERR_FILENO) == 1);
}
