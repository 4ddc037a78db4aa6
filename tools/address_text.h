// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the bus tools show a device address or a composed byte: bits, lower-case
// hexadecimal without leading zeros, and decimal.

#include <cstdint>
#include <string>

// The byte that an eight-character address text stands for: each of the first
// eight characters other than '0' is a one bit, the first the most significant.
// The storage must hold at least eight characters (activeAddress always does).
std::int16_t AddressByte(const char* bits);

// The address number display: "$0", the byte in hexadecimal, "H  #" (two
// blanks), the byte in decimal. 160 gives "$0a0H  #160", 5 gives "$05H  #5".
std::string AddressNumberText(int byte);

// The composed-byte display of the packet lists: bits D7 first, " $", the byte
// in hexadecimal, " #", the byte in decimal. 165 gives "10100101 $a5 #165".
std::string ComposedByteText(int byte);
