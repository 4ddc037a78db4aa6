// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A made-up kernel tree in a fresh temporary folder: proc/ stands for
// /proc/sys/dev/parport and dev/ for /dev.

#include "tests/support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

class ParportTree : public ::testing::Test {
protected:
    static constexpr int kBase = 0x378;

    void SetUp() override {
        std::filesystem::create_directories(proc);
        std::filesystem::create_directories(dev);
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

    TempFolder folder;
    const std::filesystem::path root = folder.root();
    const std::filesystem::path proc = root / "proc";
    const std::filesystem::path dev = root / "dev";
};
