/*
 * Gives a test its own folder on disk and moves bytes and text in and out of it by file name. The
 * constructor makes the folder and the destructor removes it, so the paths from path() and write()
 * are of use only while the object lives. Pattern() makes contents that a test can compute again
 * to compare with.
 */
#pragma once
// A fresh temporary folder for one test, removed with everything in it, and
// the file helpers the command-line tests need.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <stdlib.h>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// Bytes that differ from their neighbours and from the erased 0xFF.
inline Bytes Pattern(std::size_t size, unsigned seed) {
    Bytes bytes(size);
    std::uint32_t x = seed * 2654435761u + 1;
    for (auto& b : bytes) {
        // Unsigned arithmetic wraps at 32 bits, so the same size and seed give the same bytes
        // again. With seed 0, x goes from 1 to 0x41C67EA6 and the first byte is 0xC6.
        x = x * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(x >> 16);
    }
    return bytes;
}

class TempFolder {
public:
    TempFolder() {
        std::string name = (std::filesystem::temp_directory_path() / "tirvesk-cli-XXXXXX").string();
        // mkdtemp replaces the X's inside this buffer, so root_ can take the name only after the
        // call.
        if (::mkdtemp(name.data()) == nullptr) {
            ADD_FAILURE() << "cannot make a temporary folder";
        }
        root_ = name;
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    std::string path(const std::string& name) const { return (root_ / name).string(); }

    std::string write(const std::string& name, const Bytes& bytes) const {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path is returned.
        std::ofstream(path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path(name);
    }
    Bytes read(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    std::string text(const std::string& name) const {
        std::ifstream in(path(name));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }

private:
    std::filesystem::path root_;
};
