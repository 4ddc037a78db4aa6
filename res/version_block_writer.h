// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes a version-information block in the layout Windows programs carry it:
// a tree of nodes, each a header of three 16-bit words (total length, value
// length, type), a zero-terminated UTF-16LE key, then, at the next 32-bit
// boundary, the value, then the children, each starting on a 32-bit boundary.
// A node's length covers its children and the padding between them, not the
// padding after its last byte. Everything here runs at compile time.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace res::version {

inline constexpr std::uint16_t kBinaryNode = 0; // value length in bytes
inline constexpr std::uint16_t kTextNode = 1;   // value length in 16-bit units

class BlockWriter {
public:
    // Opens a node; the caller writes its value next, then its children, then
    // calls End with the returned handle.
    constexpr std::size_t Begin(std::u16string_view key, std::uint16_t type,
                                std::uint16_t valueLength = 0) {
        Align();
        const std::size_t node = bytes_.size();
        Put16(0); // total length, set by End
        Put16(valueLength);
        Put16(type);
        PutText(key);
        Align();
        return node;
    }

    constexpr void End(std::size_t node) {
        const std::size_t length = bytes_.size() - node;
        bytes_[node] = static_cast<std::uint8_t>(length & 0xFF);
        bytes_[node + 1] = static_cast<std::uint8_t>(length >> 8);
    }

    constexpr void Words(std::initializer_list<std::uint16_t> words) {
        for (const std::uint16_t w : words) {
            Put16(w);
        }
    }

    constexpr void Dwords(std::initializer_list<std::uint32_t> dwords) {
        for (const std::uint32_t d : dwords) {
            Put16(static_cast<std::uint16_t>(d & 0xFFFF));
            Put16(static_cast<std::uint16_t>(d >> 16));
        }
    }

    // A text node without children: key and zero-terminated value.
    constexpr void String(std::u16string_view key, std::u16string_view value) {
        const std::size_t node =
            Begin(key, kTextNode, static_cast<std::uint16_t>(value.size() + 1));
        PutText(value);
        End(node);
    }

    constexpr std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    constexpr void Put16(std::uint16_t w) {
        bytes_.push_back(static_cast<std::uint8_t>(w & 0xFF));
        bytes_.push_back(static_cast<std::uint8_t>(w >> 8));
    }

    constexpr void PutText(std::u16string_view text) {
        for (const char16_t c : text) {
            Put16(static_cast<std::uint16_t>(c));
        }
        Put16(0);
    }

    constexpr void Align() {
        while (bytes_.size() % 4 != 0) {
            bytes_.push_back(0);
        }
    }

    std::vector<std::uint8_t> bytes_;
};

} // namespace res::version
