// SPDX-License-Identifier: GPL-3.0-or-later
#include "version/project_rc_version.h"

#include <bit>
#include <cstdio>

// Loads a module's version block once, in the constructor, and answers string queries from it. The
// constructor goes from module to file name, block size, block and translation entry; a failure at
// any step leaves versionData empty, which each query tests before it touches translation. That
// pointer refers to a word inside the block, so both live and end together.
static_assert(std::endian::native == std::endian::little,
              "the translation entry is read as a little-endian word");

ProjectRCVersion::ProjectRCVersion(ModuleHandle module) {
    char fileName[256];
    if (GetModuleFileName(module, fileName, sizeof fileName) == 0) {
        return;
    }
    OemToAnsi(fileName, fileName);

    const std::uint32_t size = GetFileVersionInfoSize(fileName);
    if (size == 0) {
        return;
    }
    // Rounds up to whole words: 10 bytes take 3 words.
    versionData = std::make_unique<std::uint32_t[]>((size + 3) / 4);
    if (!GetFileVersionInfo(fileName, size, versionData.get())) {
        versionData.reset();
        return;
    }
    void* entry = nullptr;
    std::uint32_t length = 0;
    // An entry shorter than one word could not be swapped as a whole below.
    if (!VerQueryValue(versionData.get(), "\\VarFileInfo\\Translation", &entry, &length) ||
        length < sizeof(std::uint32_t)) {
        versionData.reset();
        return;
    }
    // The entry holds the language id, then the code page; read as one word
    // the code page is in the high half. Swap the halves in place.
    translation = static_cast<std::uint32_t*>(entry);
    *translation = (*translation >> 16) | (*translation << 16);
}

bool ProjectRCVersion::QueryValue(const char* valueName, const char*& text) {
    if (!versionData) {
        return false;
    }
    char subBlock[128];
    // Language 0x0415 and code page 0x04E2 lie in the block as 0x04E20415 and print, once swapped,
    // as 041504e2. Lowercase digits are fine because the key lookup ignores ASCII case.
    std::snprintf(subBlock, sizeof subBlock, "\\StringFileInfo\\%08lx\\%s",
                  static_cast<unsigned long>(*translation), valueName);
    void* value = nullptr;
    std::uint32_t length = 0;
    if (!VerQueryValue(versionData.get(), subBlock, &value, &length)) {
        return false;
    }
    text = static_cast<const char*>(value);
    return true;
}

bool ProjectRCVersion::QueryProductName(const char*& text) {
    return QueryValue("ProductName", text);
}

bool ProjectRCVersion::QueryProductVersion(const char*& text) {
    return QueryValue("ProductVersion", text);
}

bool ProjectRCVersion::QueryLegalNotice(const char*& text) {
    return QueryValue("LegalCopyright", text);
}

bool ProjectRCVersion::QuerySpecialBuild(const char*& text) {
    return QueryValue("SpecialBuild", text);
}
