// SPDX-License-Identifier: GPL-3.0-or-later
#include "programmer/byte_runs.h"

#include <algorithm>
#include <cassert>

std::vector<ByteRun> RunsOfFlags(const std::vector<bool>& flags, int from, int count) {
    assert(from >= 0 && count >= 0 && static_cast<std::size_t>(from + count) <= flags.size());
    std::vector<ByteRun> runs;
    const int end = from + count;
    for (int at = from; at < end;) {
        if (!flags[static_cast<std::size_t>(at)]) {
            ++at;
            continue;
        }
        const int first = at;
        while (at < end && flags[static_cast<std::size_t>(at)]) {
            ++at;
        }
        runs.push_back({first, at - first});
    }
    return runs;
}

int BytesInRuns(const std::vector<ByteRun>& runs) {
    int total = 0;
    for (const ByteRun& run : runs) {
        total += run.count;
    }
    return total;
}
