// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SIGINT and SIGTERM while the simulated bus is traced: the trace is finished
// (its last changes and its closing stamp written) before the signal ends the
// program the way it would have ended it without a trace.
//
// A signal handler may do next to nothing safely, so the handler only notes
// the signal: an atomic flag, and a byte into a pipe. The thread that owns
// the trace does the finishing: a program busy on the bus sees the flag at
// its next line change; an idle one (the GUI between commands) sees the pipe
// become readable in its event loop. Either then finishes the trace and calls
// EndAsSignalled.

// Installs the handlers, once; a signal the program was started ignoring
// (a background job's SIGINT) stays ignored.
void CatchStopSignals();

// True once SIGINT or SIGTERM came after CatchStopSignals.
bool StopSignalCaught();

// The pipe's read end, readable once a signal came; -1 before
// CatchStopSignals or when no pipe could be made.
int StopSignalFd();

// Puts back the program's earlier handling of the caught signal and raises
// it again: the program ends as signalled (exit status 128 + signal number).
[[noreturn]] void EndAsSignalled();
