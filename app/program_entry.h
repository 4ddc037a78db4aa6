// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's entry: the command line, the port the program works on, the
// application's run, and the last word on exceptions.

#include <functional>

// Runs body and returns its result. An exception of the std::exception family
// that escapes it is shown in a message box without owner, captioned
// "Exception", and the result is -1.
int RunGuarded(const std::function<int()>& body);

// The whole program: refuses a malformed command line on standard error with
// exit code 2 before any window opens (1 when a file the line names cannot be
// read), answers --help and --version on standard output, otherwise runs the
// application.
int ProgramMain(int argc, char** argv);
