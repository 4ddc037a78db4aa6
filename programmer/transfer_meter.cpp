// SPDX-License-Identifier: GPL-3.0-or-later
#include "programmer/transfer_meter.h"

#include <cstdio>

int TransferMeter::PercentOf(int done, int total) {
    return total > 0 ? static_cast<int>(100LL * done / total) : 0;
}

std::string ElapsedText(long long seconds) {
    char text[32];
    if (seconds >= 3600) {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                      seconds % 60);
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
    }
    return text;
}
