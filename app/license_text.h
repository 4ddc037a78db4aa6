// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's terms of use, in Polish: one string of 1564 characters
// without line breaks.

extern const char* const kLicenseText;
