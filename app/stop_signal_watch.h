// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SIGINT and SIGTERM end the window program cleanly, whenever they come: a
// chip transfer on its worker thread sees the signal itself and stops after
// its block or page, as "Przerwij" stops it; once the transfer is over and
// the bus idle (or at once, between commands), the port is detached, which
// finishes the trace of a simulated bus, and the program ends as signalled.

#include <QSocketNotifier>
#include <memory>

// Installs the handlers and watches for the signal in the event loop for as
// long as the watcher lives; null when no watch could be set up.
std::unique_ptr<QSocketNotifier> EndOnStopSignal();
