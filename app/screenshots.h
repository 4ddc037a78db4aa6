// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures of the program for its documentation and for checking its layout
// (the hidden option --screenshot DIR): once the main window is up, every
// dialog in turn — the port base-address dialog, the bus operations with the
// detection (and its address list dropped down), converter, packet and packet
// list dialogs, the bus delay, About and terms, the file dialog that opens a
// buffer file — and then the main window in
// its port-chosen state are saved as PNG files in DIR, and the program ends.

#include <string>

class tirveskApp;

void ScheduleScreenshots(tirveskApp& app, const std::string& folder);
