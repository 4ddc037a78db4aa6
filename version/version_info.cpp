// SPDX-License-Identifier: GPL-3.0-or-later
#include "version/version_info.h"

#include "version/elf_sections.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

// Reads a version block from an ELF section and answers path queries on its tree of nodes. The
// order is fixed: ask for the size, load into a buffer of that size, then query. Loading checks
// the root node and lays out a room behind it, where queries place UTF-8 copies of text values.
// The block is therefore input and cache at once: it must stay writable, the returned pointers
// live as long as it does, and queries on one block must not run concurrently.
constexpr std::size_t kNodeHeaderSize = 6;         // length, value length, type
constexpr std::uint64_t kMaxVersionBlock = 0xFFFF; // a node's length is 16 bits
constexpr std::uint16_t kTextNode = 1;
constexpr std::uint32_t kTextRoomMark = 0x38465455; // "UTF8"
constexpr std::size_t kTextRoomHeaderSize = 12;     // mark, capacity, used

// 13 becomes 16, and 16 stays 16.
constexpr std::size_t Align4(std::size_t n) {
    return (n + 3) & ~std::size_t{3};
}

// Puts the value together from single bytes, so p needs no alignment and the host's byte order
// plays no part.
std::uint16_t Read16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Used for the room's own bookkeeping, which Write32 stores in the same native order; memcpy
// spares p any alignment.
std::uint32_t Read32(const unsigned char* p) {
    std::uint32_t v = 0;
    std::memcpy(&v, p, 4);
    return v;
}

void Write32(unsigned char* p, std::uint32_t v) {
    std::memcpy(p, &v, 4);
}

// UTF-16LE code units to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(const unsigned char* units, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        char32_t c = Read16(units + 2 * i);
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count) {
            const char32_t low = Read16(units + 2 * (i + 1));
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // The units D83D DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                // The low half is consumed as well, or it would come out again as an unpaired
                // surrogate.
                ++i;
            }
        }
        if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // U+00E9 becomes the two bytes C3 A9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Folds only the ASCII letters; other bytes of the UTF-8 keys must match exactly.
bool SameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (fold(a[i]) != fold(b[i])) {
            return false;
        }
    }
    return true;
}

// One node of a version block, as offsets into the block.
struct Node {
    // The node covers begin up to, but not including, end.
    std::size_t begin, end;
    std::uint16_t type;
    std::string key; // UTF-8
    std::size_t value, valueBytes;
    // Rounded up to 32 bits, so it can lie past end when the node has no children; FindChild then
    // does not enter its loop.
    std::size_t children;
};

// The node at `at`, which must end by `limit`; nothing when it does not fit.
std::optional<Node> ReadNode(const unsigned char* block, std::size_t at, std::size_t limit) {
    // The first test protects the unsigned subtraction in the second from wrapping.
    if (at > limit || limit - at < kNodeHeaderSize) {
        return std::nullopt;
    }
    const std::size_t length = Read16(block + at);
    const std::uint16_t valueLength = Read16(block + at + 2);
    const std::uint16_t type = Read16(block + at + 4);
    // The minimum length also guarantees progress: with a length of 0, FindChild would stay at the
    // same node for ever.
    if (length < kNodeHeaderSize || length > limit - at) {
        return std::nullopt;
    }
    const std::size_t end = at + length;
    std::size_t keyEnd = at + kNodeHeaderSize;
    while (keyEnd + 2 <= end && Read16(block + keyEnd) != 0) {
        keyEnd += 2;
    }
    if (keyEnd + 2 > end) {
        return std::nullopt; // key without its terminator
    }
    const std::size_t keyUnits = (keyEnd - at - kNodeHeaderSize) / 2;
    // Alignment counts from the start of the block. For a root with a three-letter key, the
    // terminator is at 12, the key ends at 14 and the value starts at 16.
    const std::size_t value = Align4(keyEnd + 2);
    // Text nodes give their value length in UTF-16 units, other nodes in bytes.
    const std::size_t valueBytes = type == kTextNode ? std::size_t{valueLength} * 2 : valueLength;
    if (value > end || valueBytes > end - value) {
        return std::nullopt;
    }
    return Node{at,
                end,
                type,
                Utf16ToUtf8(block + at + kNodeHeaderSize, keyUnits),
                value,
                valueBytes,
                Align4(value + valueBytes)};
}

// Walks the siblings by their lengths. One that cannot be read ends the search, as there is then
// no way to tell where the next begins.
std::optional<Node> FindChild(const unsigned char* block, const Node& parent,
                              std::string_view key) {
    for (std::size_t at = parent.children; at < parent.end;) {
        auto child = ReadNode(block, at, parent.end);
        if (!child) {
            return std::nullopt;
        }
        if (SameKey(child->key, key)) {
            return child;
        }
        at = Align4(child->end);
    }
    return std::nullopt;
}

// The UTF-8 copy of a text value, made in the block's room on first use.
// Room entries: offset of the value in the block, byte length with the
// terminator, the text, padding to 32 bits.
char* TextCopy(unsigned char* block, const Node& node, std::uint32_t* length) {
    // The block starts with the root's length, so this finds the same place where
    // GetFileVersionInfo put the room.
    unsigned char* room = block + Align4(Read16(block));
    if (Read32(room) != kTextRoomMark) {
        return nullptr;
    }
    const std::uint32_t capacity = Read32(room + 4);
    const std::uint32_t used = Read32(room + 8);
    unsigned char* entries = room + kTextRoomHeaderSize;
    for (std::uint32_t at = 0; at < used;) {
        const std::uint32_t bytes = Read32(entries + at + 4);
        // The value's offset identifies the entry, so asking again returns the same pointer and
        // takes no further room.
        if (Read32(entries + at) == node.value) {
            *length = bytes;
            return reinterpret_cast<char*>(entries + at + 8);
        }
        // Steps over the two header words and the padded text: "ab" has 3 bytes with its
        // terminator and takes 8 + 4 = 12.
        at += 8 + static_cast<std::uint32_t>(Align4(bytes));
    }
    std::string text = Utf16ToUtf8(block + node.value, node.valueBytes / 2);
    text.resize(std::strlen(text.c_str())); // up to the value's terminator
    const auto bytes = static_cast<std::uint32_t>(text.size() + 1);
    const auto entrySize = static_cast<std::uint32_t>(8 + Align4(bytes));
    // used never exceeds capacity, since it grows only after this test, so the subtraction cannot
    // wrap.
    if (entrySize > capacity - used) {
        return nullptr;
    }
    unsigned char* entry = entries + used;
    Write32(entry, static_cast<std::uint32_t>(node.value));
    Write32(entry + 4, bytes);
    std::memcpy(entry + 8, text.c_str(), bytes);
    // Raising used is what makes the new entry visible to the scan above.
    Write32(room + 8, used + entrySize);
    *length = bytes;
    return reinterpret_cast<char*>(entry + 8);
}

// The block for a version section: the section, then the room for the UTF-8
// copies. A text of n UTF-16 units (n + 1 with its terminator) needs at most
// 3n + 1 bytes plus 11 of bookkeeping and padding; its node took at least
// 8 + 2(n + 1) bytes, so room of twice the section is enough.
std::uint32_t BlockSize(const ElfSectionPlace& section) {
    // A section of 100 bytes gives 100 + 12 + 200 = 312. VersionSection caps the section at 65,535
    // bytes, so the sum fits 32 bits.
    return static_cast<std::uint32_t>(Align4(section.size) + kTextRoomHeaderSize +
                                      2 * section.size);
}

std::optional<ElfSectionPlace> VersionSection(const char* fileName) {
    if (fileName == nullptr) {
        return std::nullopt;
    }
    auto place = FindElfSection(fileName, kVersionSectionName);
    if (!place || place->size < kNodeHeaderSize || place->size > kMaxVersionBlock) {
        return std::nullopt;
    }
    return place;
}

} // namespace

int GetModuleFileName(ModuleHandle module, char* fileName, int size) {
    if (fileName == nullptr || size <= 0) {
        return 0;
    }
    std::string name;
    if (module != kThisProgram) {
        // Any other handle is used as the file name itself.
        name = module;
    } else {
        std::vector<char> link(4096);
        const ssize_t n = readlink("/proc/self/exe", link.data(), link.size());
        // readlink neither terminates the text nor reports that it was cut, so a completely filled
        // buffer counts as a failure.
        if (n <= 0 || static_cast<std::size_t>(n) >= link.size()) {
            fileName[0] = '\0';
            return 0;
        }
        name.assign(link.data(), static_cast<std::size_t>(n));
    }
    // Keeps one byte for the terminator: "/usr/bin" with size 5 becomes "/usr", and 4 is returned.
    const std::size_t copied = std::min(name.size(), static_cast<std::size_t>(size) - 1);
    std::memcpy(fileName, name.data(), copied);
    fileName[copied] = '\0';
    return static_cast<int>(copied);
}

// Copies the text unchanged; memmove permits overlapping buffers, and with the same buffer there
// is nothing to do.
void OemToAnsi(const char* oemText, char* ansiText) {
    if (oemText != ansiText) {
        std::memmove(ansiText, oemText, std::strlen(oemText) + 1);
    }
}

std::uint32_t GetFileVersionInfoSize(const char* fileName) {
    const auto place = VersionSection(fileName);
    return place ? BlockSize(*place) : 0;
}

bool GetFileVersionInfo(const char* fileName, std::uint32_t size, void* data) {
    const auto place = VersionSection(fileName);
    // The section is looked up afresh, so the buffer is measured against the file as it is now.
    if (!place || data == nullptr || size < BlockSize(*place)) {
        return false;
    }
    std::ifstream file(fileName, std::ios::binary);
    auto* block = static_cast<unsigned char*>(data);
    file.seekg(static_cast<std::streamoff>(place->offset));
    file.read(reinterpret_cast<char*>(block), static_cast<std::streamsize>(place->size));
    if (!file || static_cast<std::uint64_t>(file.gcount()) != place->size) {
        return false;
    }
    const auto root = ReadNode(block, 0, place->size);
    // This comparison is exact, unlike the case-blind matching of keys in queries.
    if (!root || root->key != "VS_VERSION_INFO") {
        return false;
    }
    // The root may end before the section does; the room then starts earlier and gains the
    // difference.
    unsigned char* room = block + Align4(root->end);
    const auto roomBytes = static_cast<std::uint32_t>(size - Align4(root->end));
    Write32(room, kTextRoomMark);
    Write32(room + 4, roomBytes - static_cast<std::uint32_t>(kTextRoomHeaderSize));
    // No bytes used yet: texts are converted when first asked for.
    Write32(room + 8, 0);
    return true;
}

bool VerQueryValue(void* block, const char* subBlock, void** value, std::uint32_t* length) {
    if (block == nullptr || subBlock == nullptr || value == nullptr || length == nullptr) {
        return false;
    }
    auto* bytes = static_cast<unsigned char*>(block);
    // The section's size is not known here, so the root's own length serves as its limit. The
    // block must be one that GetFileVersionInfo has filled.
    auto node = ReadNode(bytes, 0, Read16(bytes));
    std::string_view path(subBlock);
    while (node && !path.empty()) {
        const std::size_t cut = path.find('\\');
        const std::string_view key = path.substr(0, cut);
        path = cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
        // Empty parts are skipped, so a leading backslash does no harm and "\" alone yields the
        // root.
        if (!key.empty()) {
            node = FindChild(bytes, *node, key);
        }
    }
    if (!node) {
        return false;
    }
    if (node->type == kTextNode) {
        // The length reported for text is in UTF-8 bytes with the terminator. When the room is
        // full, the value becomes null and the length stays untouched.
        char* text = TextCopy(bytes, *node, length);
        *value = text;
        return text != nullptr;
    }
    *value = bytes + node->value;
    *length = static_cast<std::uint32_t>(node->valueBytes);
    return true;
}
