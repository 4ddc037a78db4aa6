// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The version information of a program file, as the About dialog shows it:
// product name, product version, legal notice and special build, looked up in
// the string table of the file's first translation.

#include "version/version_info.h"

#include <cstdint>
#include <memory>

class ProjectRCVersion {
public:
    // Reads the version information of the module's file; without it (no
    // version section, an unreadable block, no translation) the object has
    // no version data and every query fails.
    explicit ProjectRCVersion(ModuleHandle module = kThisProgram);

    ProjectRCVersion(const ProjectRCVersion&) = delete;
    ProjectRCVersion& operator=(const ProjectRCVersion&) = delete;

    // Each query: true and `text` pointing at the value's UTF-8 text inside
    // the object's copy of the block (valid while the object lives), or false.
    bool QueryProductName(const char*& text);
    bool QueryProductVersion(const char*& text);
    bool QueryLegalNotice(const char*& text);
    bool QuerySpecialBuild(const char*& text);

    bool HasVersionData() const { return versionData != nullptr; }

private:
    bool QueryValue(const char* valueName, const char*& text);

    // The block, kept in 32-bit words so that the translation entry, which
    // starts on a 32-bit boundary, is a word of it.
    std::unique_ptr<std::uint32_t[]> versionData;
    // The first translation entry, language id in the high half and code page
    // in the low half once the constructor has swapped them.
    std::uint32_t* translation = nullptr;
};
