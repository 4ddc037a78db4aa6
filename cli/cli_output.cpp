// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_output.h"

#include "cli/descriptor_output.h"
#include "cli/progress_line.h"

#include <cstring>

// Prints messages on the error stream after closing any progress line, and checks standard output
// by flushing it. FlushOutput shares a flag through CliOutput, so a lasting failure is reported
// once while later calls still return false.
void Note(CliOutput& output, const std::string& message) {
    output.progress.end();
    output.err << "tirvesk-cli: " << message << '\n';
}

int Fail(CliOutput& output, const std::string& message, int status) {
    Note(output, message);
    return status;
}

bool FlushOutput(CliOutput& output) {
    output.out.flush();
    if (output.out) {
        return true;
    }
    // Only a DescriptorOutput remembers the errno; with another stream buffer the message carries
    // no reason.
    const auto* descriptor = dynamic_cast<const DescriptorOutput*>(output.out.rdbuf());
    const int error = descriptor != nullptr ? descriptor->error() : 0;
    if (output.outputFailed) {
        return false;
    }
    output.outputFailed = true;
    Fail(output, std::string("cannot write standard output") +
                     (error != 0 ? std::string(": ") + std::strerror(error) : ""));
    return false;
}
