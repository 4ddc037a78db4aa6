// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/hex_dump.h"

#include "base/hex_text.h"

#include <algorithm>
#include <string>

namespace {

constexpr std::size_t kRow = 16;

void WriteOffset(std::ostream& out, std::uint64_t offset) {
    out << HexText(offset, 8);
}

void WriteRow(std::ostream& out, std::span<const std::uint8_t> row, std::uint64_t offset) {
    WriteOffset(out, offset);
    std::string line = " ";
    for (std::size_t i = 0; i < kRow; ++i) {
        if (i % 8 == 0) {
            line += ' ';
        }
        if (i < row.size()) {
            line += HexText(row[i], 2) + ' ';
        } else {
            line += "   ";
        }
    }
    line += " |";
    for (const std::uint8_t b : row) {
        line += b >= 0x20 && b < 0x7F ? static_cast<char>(b) : '.';
    }
    out << line << "|\n";
}

} // namespace

void WriteHexDump(std::ostream& out, std::span<const std::uint8_t> bytes, std::uint32_t first,
                  bool squeeze) {
    if (bytes.empty()) {
        return;
    }
    bool starred = false;
    for (std::size_t at = 0; at < bytes.size(); at += kRow) {
        const std::span<const std::uint8_t> row =
            bytes.subspan(at, std::min(kRow, bytes.size() - at));
        const bool repeats = squeeze && at > 0 && row.size() == kRow &&
                             std::equal(row.begin(), row.end(),
                                        bytes.begin() + static_cast<std::ptrdiff_t>(at - kRow));
        if (repeats) {
            if (!starred) {
                out << "*\n";
                starred = true;
            }
            continue;
        }
        starred = false;
        WriteRow(out, row, std::uint64_t{first} + at);
    }
    WriteOffset(out, std::uint64_t{first} + bytes.size());
    out << '\n';
}
