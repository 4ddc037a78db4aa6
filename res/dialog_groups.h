// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialog templates, grouped by the part of the program that opens them;
// FindDialog looks through all groups.

#include "owl/resource_format.h"

#include <span>

namespace res {

inline constexpr int kDialogFontPoints = 8;
inline constexpr const char* kDialogFontName = "MS Sans Serif";

std::span<const DialogTemplate> ShellDialogs(); // port, delay, About, terms
std::span<const DialogTemplate> ToolDialogs();  // IIC operations, packets, lists, converter
std::span<const DialogTemplate>
ProgrammerDialogs(); // detection and chip type, buffer go-to and fill

} // namespace res
