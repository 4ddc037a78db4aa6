// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a trace of the bus lines (a Value Change Dump of scl "!" and sda "\"")
// ends: the levels last given and whether a time stamp follows the last
// change, as a finished trace has it.

#include <sstream>
#include <string>

struct DumpEnd {
    char scl = '?';
    char sda = '?';
    bool stampLast = false;

    bool idleAndClosed() const { return scl == '1' && sda == '1' && stampLast; }
};

inline DumpEnd EndOfDump(const std::string& text) {
    DumpEnd end;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.size() == 2 && (line[0] == '0' || line[0] == '1')) {
            (line[1] == '!' ? end.scl : end.sda) = line[0];
            end.stampLast = false;
        } else if (line.starts_with("#")) {
            end.stampLast = true;
        }
    }
    return end;
}
