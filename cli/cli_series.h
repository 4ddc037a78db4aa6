// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "program": series programming from a terminal. The socket is polled a few
// times a second; each chip put into it gets FILE (with the serial number
// stamped in), is verified and logged, and must be taken out before the
// next one is programmed. One line per chip and the prompts go to standard
// error, the summary to standard output.

#include "cli/cli_options.h"
#include "cli/cli_output.h"
#include "programmer/chip_transfer.h"

#include <chrono>
#include <functional>

class MessageBus;

// How the loop waits between polls and learns that the user wants to stop
// (SIGINT or SIGTERM); tests let the bus's time pass instead.
struct SeriesPacing {
    std::function<void(std::chrono::nanoseconds)> wait;
    std::function<bool()> stopAsked;
    std::function<std::chrono::nanoseconds()> now; // durations; empty: the system's clock
};

// Done only when every chip programmed was verified (and at least one was).
int RunProgram(MessageBus& bus, const CliOptions& options, CliOutput& output,
               const SeriesPacing& pacing, const AckPolling& polling = {});
