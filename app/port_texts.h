// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the program names a port to its users when it cannot be had: the
// failure box. The base itself is shown as PortBaseText (base/hex_text.h) has it.

#include "bus/port_open_error.h"

#include <string>

// The failure box's text: the program's first line, then the port (its node
// when the user named it so, else its base as PortBaseText gives it) and the cause
// in Polish, and the system's own words as the last line.
std::string PortRefusalText(const PortOpenError& error);
