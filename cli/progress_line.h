// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The line on a terminal that shows how far a chip transfer is: the phase,
// bytes done of the total and the time since the phase began, rewritten in
// place after every block or page. Switched off, it writes nothing, so that
// scripts and log files see no progress noise.

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

class ProgressLine {
public:
    using Clock = std::function<std::chrono::nanoseconds()>;

    ProgressLine(std::ostream& out, bool enabled, Clock now = SteadyNow);
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;
    // Ends a line still open.
    ~ProgressLine();

    // A new phase ("read", "write", "check"): ends the previous line and
    // restarts the time.
    void begin(std::string_view phase);
    // "\r<phase>  <done>/<total> bytes  <seconds> s".
    void show(int done, int total);
    // Ends the line with a newline, if one was shown.
    void end();

private:
    static std::chrono::nanoseconds SteadyNow();

    std::ostream& out_;
    bool enabled_;
    Clock now_;
    std::string phase_;
    std::chrono::nanoseconds started_{0};
    bool open_ = false;
};
