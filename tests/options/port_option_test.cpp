// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/port_option.h"
#include "tests/bus/parport_tree.h"

using PortOptionTest = ParportTree;

TEST_F(PortOptionTest, ABaseStandsForItselfANodeForTheBaseTheKernelListsForIt) {
    // The first number of an entry is the base in decimal: 888 is 0x378, and 53264 is the 0xD010
    // expected for the node parport1.
    listPort("parport0", "888\t1912\n");
    listPort("parport1", "53264\t53256\n");
    // A row's port holds either a base or a node path. A base comes back unchanged even when no
    // entry lists it, as 0xE050 does, while a node without an entry is refused.
    const struct {
        const char* name;
        PortOption port;
        int base;          // 0: refused
        std::string named; // the refusal's port
    } rows[] = {
        {"listed base", {0x378, ""}, 0x378, ""},
        {"base the kernel does not list: left to the open", {0xE050, ""}, 0xE050, ""},
        {"listed node", {0, (dev / "parport1").string()}, 0xD010, ""},
        {"node not listed", {0, (dev / "parport4").string()}, 0, (dev / "parport4").string()},
    };
    for (const auto& row : rows) {
        const PortBase found = BaseOfPortOption(row.port, proc, dev);
        EXPECT_EQ(found.base, row.base) << row.name;
        // Base 0 marks a refusal, and its error has to carry the node path that was asked for.
        if (row.base == 0) {
            EXPECT_EQ(found.error.why, PortFailure::NoSuchPort) << row.name;
            EXPECT_EQ(found.error.port(), row.named) << row.name;
        }
    }
}

// The help offers only the bases the program opens: the kernel's and the
// classic three, not every 16-bit number.
TEST(PortUsage, NamesTheBasesThatCanBeOpened) {
    const std::string usage = PortUsage();
    for (const char* text : {"/proc/sys/dev/parport/*/base-addr", "0x378", "0x278", "0x3bc"}) {
        EXPECT_NE(usage.find(text), std::string::npos) << text;
    }
    EXPECT_EQ(usage.find("0xffff"), std::string::npos) << usage;
}
