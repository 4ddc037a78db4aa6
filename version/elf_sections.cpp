// SPDX-License-Identifier: GPL-3.0-or-later
#include "version/elf_sections.h"

#include <array>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Locates a named section in an ELF file by reading only headers and section names. The
// identification bytes choose a field layout and a byte order, the file header leads to the
// section table, and its entries are walked until a name matches. Every read goes through a reader
// that knows the file size, so a range reaching past the end fails instead of giving partial data.
constexpr unsigned char kClass32 = 1;
constexpr unsigned char kClass64 = 2;
constexpr unsigned char kLittleEndian = 1;
constexpr unsigned char kBigEndian = 2;
constexpr std::uint32_t kNoBitsSection = 8;      // SHT_NOBITS: occupies no file space
constexpr std::uint32_t kExtendedIndex = 0xFFFF; // SHN_XINDEX
// Limits the walk to 1,048,576 entries, since the count may come from a 64-bit field of the file.
constexpr std::uint64_t kMaxSections = 1u << 20;

// Where the fields the search needs lie, for one ELF class.
struct Layout {
    std::size_t headerSize;
    std::size_t sectionTableOffset, sectionTableOffsetWidth;
    // Both are two bytes wide in either class, so they need no width here.
    std::size_t sectionCount, stringSectionIndex;
    std::size_t entrySize;
    // Offsets within one section header. addressWidth applies to offset and size; name, type and
    // link take four bytes in both classes.
    std::size_t name, type, offset, size, link, addressWidth;
};

// The values are positional, so reordering the members of Layout means reordering them here too.
constexpr Layout kLayout32{52, 0x20, 4, 0x30, 0x32, 40, 0x00, 0x04, 0x10, 0x14, 0x18, 4};
constexpr Layout kLayout64{64, 0x28, 8, 0x3C, 0x3E, 64, 0x00, 0x04, 0x18, 0x20, 0x28, 8};

class ElfReader {
public:
    // A file that cannot be opened keeps size 0, so the first header read already fails on its
    // bounds check.
    explicit ElfReader(const char* fileName) : file_(fileName, std::ios::binary) {
        if (file_) {
            file_.seekg(0, std::ios::end);
            const auto end = file_.tellg();
            fileSize_ = end < 0 ? 0 : static_cast<std::uint64_t>(end);
        }
    }

    std::uint64_t FileSize() const { return fileSize_; }

    // Reads `length` bytes at `offset`; false when they are not all in the file.
    bool Read(std::uint64_t offset, std::size_t length, unsigned char* out) {
        // Subtracting instead of adding offset and length keeps a huge offset from the file from
        // wrapping round and passing the test.
        if (offset > fileSize_ || length > fileSize_ - offset) {
            return false;
        }
        // A previous short read leaves the stream in a failed state, in which the next read would
        // fail too.
        file_.clear();
        file_.seekg(static_cast<std::streamoff>(offset));
        file_.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(length));
        return static_cast<std::size_t>(file_.gcount()) == length;
    }

private:
    std::ifstream file_;
    std::uint64_t fileSize_ = 0;
};

// Builds the number from its most significant byte down, whatever the byte order of the host: the
// bytes 34 12, width 2, little-endian, give 0x1234. The result holds at most eight bytes.
std::uint64_t Field(const unsigned char* bytes, std::size_t width, bool bigEndian) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        const std::size_t at = bigEndian ? i : width - 1 - i;
        value = (value << 8) | bytes[at];
    }
    return value;
}

struct SectionHeader {
    std::uint64_t name, type, offset, size, link;
};

} // namespace

std::optional<ElfSectionPlace> FindElfSection(const char* fileName, std::string_view sectionName) {
    ElfReader file(fileName);
    std::array<unsigned char, 64> header{};
    // Only the 16 identification bytes are read at first, because the class found in them decides
    // how long the full header is. The buffer fits the longer, 64-byte one.
    if (!file.Read(0, 16, header.data()) || header[0] != 0x7F || header[1] != 'E' ||
        header[2] != 'L' || header[3] != 'F') {
        return std::nullopt;
    }
    const unsigned char elfClass = header[4];
    const unsigned char byteOrder = header[5];
    if ((elfClass != kClass32 && elfClass != kClass64) ||
        (byteOrder != kLittleEndian && byteOrder != kBigEndian)) {
        return std::nullopt;
    }
    const Layout& layout = elfClass == kClass64 ? kLayout64 : kLayout32;
    const bool big = byteOrder == kBigEndian;
    if (!file.Read(0, layout.headerSize, header.data())) {
        return std::nullopt;
    }
    const std::uint64_t tableOffset =
        Field(&header[layout.sectionTableOffset], layout.sectionTableOffsetWidth, big);
    std::uint64_t count = Field(&header[layout.sectionCount], 2, big);
    std::uint64_t stringIndex = Field(&header[layout.stringSectionIndex], 2, big);
    // An offset of zero means that the file has no section table.
    if (tableOffset == 0) {
        return std::nullopt;
    }

    std::vector<unsigned char> entry(layout.entrySize);
    // All calls share the entry buffer; the fields are copied out, so a header returned earlier
    // survives the next call.
    auto readSection = [&](std::uint64_t index) -> std::optional<SectionHeader> {
        if (!file.Read(tableOffset + index * layout.entrySize, layout.entrySize, entry.data())) {
            return std::nullopt;
        }
        const unsigned char* e = entry.data();
        return SectionHeader{Field(e + layout.name, 4, big), Field(e + layout.type, 4, big),
                             Field(e + layout.offset, layout.addressWidth, big),
                             Field(e + layout.size, layout.addressWidth, big),
                             Field(e + layout.link, 4, big)};
    };

    // With very many sections, the real count and string-table index sit in
    // the first section header.
    if (count == 0 || stringIndex == kExtendedIndex) {
        const auto first = readSection(0);
        if (!first) {
            return std::nullopt;
        }
        if (count == 0) {
            count = first->size;
        }
        if (stringIndex == kExtendedIndex) {
            stringIndex = first->link;
        }
    }
    // The count must also be one the file has room for: 6400 bytes hold at most 100 entries of 64
    // bytes. The last test also turns away a count that is still zero.
    if (count > kMaxSections || count > file.FileSize() / layout.entrySize ||
        stringIndex >= count) {
        return std::nullopt;
    }

    const auto names = readSection(stringIndex);
    if (!names) {
        return std::nullopt;
    }
    // One byte longer than the name, so that the terminator is compared too: a search for ".text"
    // must not stop at ".text.hot".
    std::string name(sectionName.size() + 1, '\0');
    for (std::uint64_t i = 0; i < count; ++i) {
        const auto section = readSection(i);
        if (!section) {
            return std::nullopt;
        }
        // The name must match and end right there.
        if (section->name >= names->size || names->size - section->name < name.size() ||
            !file.Read(names->offset + section->name, name.size(),
                       reinterpret_cast<unsigned char*>(name.data())) ||
            std::string_view(name.data(), sectionName.size()) != sectionName ||
            name.back() != '\0') {
            // A name that lies outside the string table rules out only this section, whereas an
            // unreadable header above ends the search.
            continue;
        }
        // The first section with the name decides; when its bytes are not in the file, no later
        // one is tried.
        if (section->type == kNoBitsSection || section->offset > file.FileSize() ||
            section->size > file.FileSize() - section->offset) {
            return std::nullopt;
        }
        return ElfSectionPlace{section->offset, section->size};
    }
    return std::nullopt;
}
