// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the commands of tirvesk-cli write, and the exit status each outcome
// has: results to `out`, failures to `err` after the program name, progress
// to the progress line.

#include <ostream>
#include <string>

class ProgressLine;

inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1; // the port, the bus, the chip or a file failed
inline constexpr int kExitUsage = 2;
inline constexpr int kExitDiffers = 3; // verify, or write's read-back, found differences

struct CliOutput {
    std::ostream& out;
    std::ostream& err;
    ProgressLine& progress;
    bool outputFailed = false; // a failure of `out` was reported already
};

// Ends the progress line and prints "tirvesk-cli: <message>" on `err`.
void Note(CliOutput& output, const std::string& message);

// The same for a failure; gives back `status`.
int Fail(CliOutput& output, const std::string& message, int status = kExitFailed);

// Flushes `out`; a failure to write it is reported on `err`, once. False then.
bool FlushOutput(CliOutput& output);
