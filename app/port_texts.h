#pragma once
// How the program names a port to its users: the base-address dialog's own
// hexadecimal form, and the failure box when a port cannot be had.

#include "bus/port_open_error.h"

#include <string>

// "$378H", "$D010H": the base in upper-case hexadecimal between '$' and 'H'.
std::string DialogBaseText(int base);

// The failure box's text: the program's first line, then the port (its node
// when the user named it so, else its base in the dialog's form) and the cause
// in Polish, and the system's own words as the last line.
std::string PortRefusalText(const PortOpenError& error);
