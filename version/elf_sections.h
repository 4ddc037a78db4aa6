// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finding a named section in an ELF file (32 or 64 bit, either byte order) by
// reading its section headers.

#include <cstdint>
#include <optional>
#include <string_view>

struct ElfSectionPlace {
    std::uint64_t offset; // from the start of the file
    std::uint64_t size;   // in bytes
};

// The place of the section's bytes in the file; nothing when the file cannot be
// read, is no ELF file, has no such section, or the section has no bytes in
// the file or claims bytes beyond its end.
std::optional<ElfSectionPlace> FindElfSection(const char* fileName, std::string_view sectionName);
