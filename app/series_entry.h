// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the settings of the series window: the serial number's field (its
// address, width and form), the first number and the step, typed in the
// tools' forms ($hex, 0x hex, #decimal, decimal); a refusal says which field
// is wrong and why, and nothing starts.

#include "programmer/series_run.h"

#include <string>
#include <string_view>

struct SeriesEntryTexts {
    bool serialOn = false;
    std::string offset, width;
    int format = 0; // index of the format list: le, be, bcd, dec, hex
    std::string start, step;
};

struct SeriesEntry {
    SeriesSettings settings;
    std::string refusal; // empty: settings hold
};

// The window's format list, in the order of the formats' index.
inline constexpr SerialFormat kSeriesFormats[] = {
    SerialFormat::Le, SerialFormat::Be, SerialFormat::Bcd, SerialFormat::Dec, SerialFormat::Hex};

// The settings for a chip of `chipSize` bytes. Without the serial number the
// other fields are not read.
SeriesEntry ReadSeriesEntry(const SeriesEntryTexts& texts, int chipSize);
