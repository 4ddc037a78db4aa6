#pragma once
// Pictures of the program for its documentation (the hidden option
// --screenshot DIR): once the main window is up, the port base-address
// dialog, the bus delay dialog, the About box and then the main window in its
// port-chosen state are saved as PNG files in DIR, and the program ends.

#include <string>

class tirveskApp;

void ScheduleScreenshots(tirveskApp& app, const std::string& folder);
