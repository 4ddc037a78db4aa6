#pragma once
// A made-up kernel tree in a fresh temporary folder: proc/ stands for
// /proc/sys/dev/parport and dev/ for /dev.

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string>
#include <unistd.h>

class ParportTree : public ::testing::Test {
protected:
    static constexpr int kBase = 0x378;

    void SetUp() override {
        std::string name = (std::filesystem::temp_directory_path() / "parport-XXXXXX").string();
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        root = name;
        proc = root / "proc";
        dev = root / "dev";
        std::filesystem::create_directories(proc);
        std::filesystem::create_directories(dev);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // Lists entry (e.g. "parport0") with this base-addr text.
    void listPort(const std::string& entry, const std::string& baseAddr) {
        std::filesystem::create_directories(proc / entry);
        std::ofstream(proc / entry / "base-addr") << baseAddr;
    }
    // A regular file standing in for the ppdev node.
    std::filesystem::path makeNode(const std::string& name) {
        const std::filesystem::path node = dev / name;
        std::ofstream{node};
        return node;
    }

    static bool runningAsRoot() { return ::geteuid() == 0; }

    std::filesystem::path root, proc, dev;
};
