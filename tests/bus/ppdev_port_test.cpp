// SPDX-License-Identifier: GPL-3.0-or-later
#include "bus/ppdev_port.h"
#include "parport_tree.h"

#include <fcntl.h>
#include <optional>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

using ParportLookupTest = ParportTree;

TEST_F(ParportLookupTest, FindsTheNodeOfThePortWithThatBase) {
    // base-addr text per entry; "<dir>" makes base-addr a folder nobody can read
    // as a file, "<none>" leaves it out.
    using Entries = std::vector<std::pair<std::string, std::string>>;
    const struct {
        const char* name;
        Entries entries;
        const char* found;     // node name, nullptr when not found
        const char* detailHas; // for not found
    } rows[] = {
        {"the one port", {{"parport0", "888\t1912\n"}}, "parport0", nullptr},
        {"second of three",
         {{"parport0", "632\t1656\n"}, {"parport1", "888\t1912\n"}, {"parport2", "956\n"}},
         "parport1",
         nullptr},
        {"two-digit number", {{"parport12", "888\n"}}, "parport12", nullptr},
        {"other entries passed over",
         {{"default", "888"}, {"parport", "888"}, {"parport0a", "888"}, {"parport3", "888"}},
         "parport3",
         nullptr},
        {"garbage base-addr passed over",
         {{"parport0", "junk"}, {"parport1", "888"}},
         "parport1",
         nullptr},
        {"unreadable base-addr passed over",
         {{"parport0", "<dir>"}, {"parport1", "888"}},
         "parport1",
         nullptr},
        {"hex text is not decimal", {{"parport0", "0x378"}}, nullptr, "lists no parallel ports"},
        {"missing base-addr", {{"parport0", "<none>"}}, nullptr, "lists no parallel ports"},
        {"no port at that base",
         {{"parport0", "632 1656"}, {"parport1", "956 -1"}},
         nullptr,
         "at 0x278, 0x3bc only"},
        {"empty tree", {}, nullptr, "lists no parallel ports"},
    };
    int tree = 0;
    for (const auto& row : rows) {
        const fs::path procRoot = proc / std::to_string(tree++);
        fs::create_directories(procRoot);
        for (const auto& [entry, text] : row.entries) {
            fs::create_directories(procRoot / entry);
            if (text == "<dir>") {
                fs::create_directories(procRoot / entry / "base-addr");
            } else if (text != "<none>") {
                std::ofstream(procRoot / entry / "base-addr") << text;
            }
        }
        const ParportLookup lookup = FindParportDevice(kBase, procRoot, dev);
        if (row.found) {
            EXPECT_TRUE(lookup) << row.name;
            EXPECT_EQ(lookup.device, dev / row.found) << row.name;
        } else {
            EXPECT_FALSE(lookup) << row.name;
            EXPECT_EQ(lookup.error.why, PortFailure::NoSuchPort) << row.name;
            EXPECT_EQ(lookup.error.base, kBase) << row.name;
            EXPECT_NE(lookup.error.detail.find(row.detailHas), std::string::npos)
                << row.name << ": " << lookup.error.detail;
        }
    }
}

TEST_F(ParportLookupTest, ListsEveryPortWithABaseAndFindsOneByItsNode) {
    listPort("parport2", "53264\t53256\n"); // a PCI card at 0xd010
    listPort("parport0", "888\t1912\n");
    listPort("parport1", "junk");
    listPort("parport10", "57424\n");
    const std::vector<ListedParport> expected = {{"parport0", 0x378, dev / "parport0"},
                                                 {"parport2", 0xD010, dev / "parport2"},
                                                 {"parport10", 0xE050, dev / "parport10"}};
    EXPECT_EQ(ListParports(proc, dev), expected);
    EXPECT_TRUE(ListParports(root / "missing", dev).empty());

    const struct {
        const char* name;
        std::filesystem::path node;
        int base;              // 0: not found
        std::string detailHas; // for not found
    } rows[] = {
        {"listed", dev / "parport2", 0xD010, ""},
        {"listed, spelled loosely", dev / "." / "parport10", 0xE050, ""},
        {"no base-addr to go by", dev / "parport1", 0, "at " + (dev / "parport0").string()},
        {"not listed", dev / "parport7", 0, "parport2, "},
        {"another folder", root / "parport0", 0, "only"},
    };
    for (const auto& row : rows) {
        const ParportLookup found = FindParportOfNode(row.node, proc, dev);
        EXPECT_EQ(found.base, row.base) << row.name;
        if (row.base != 0) {
            EXPECT_EQ(found.device.lexically_normal(), row.node.lexically_normal()) << row.name;
        } else {
            EXPECT_FALSE(found) << row.name;
            EXPECT_EQ(found.error.why, PortFailure::NoSuchPort) << row.name;
            EXPECT_EQ(found.error.port(), row.node.string()) << row.name;
            EXPECT_EQ(found.error.message().rfind("port " + row.node.string() + ": ", 0), 0u);
            EXPECT_NE(found.error.detail.find(row.detailHas), std::string::npos)
                << row.name << ": " << found.error.detail;
        }
    }
}

TEST_F(ParportLookupTest, WithoutTheTreeThereIsNoPort) {
    const ParportLookup lookup = FindParportDevice(kBase, root / "missing", dev);
    EXPECT_FALSE(lookup);
    EXPECT_EQ(lookup.error.why, PortFailure::NoSuchPort);
}

using PpdevOpenTest = ParportTree;

TEST_F(PpdevOpenTest, FailsWithTheReasonWhenThePortCannotBeClaimed) {
    const struct {
        const char* name;
        bool listed;
        bool node; // a regular file standing in for the node
        PortFailure why;
        const char* detailHas;
    } rows[] = {
        {"port not listed", false, false, PortFailure::NoSuchPort, "lists no parallel ports"},
        {"node missing", true, false, PortFailure::NoPpdev, "No such file or directory"},
        {"regular file as node", true, true, PortFailure::NoSuchPort, "not a ppdev device"},
    };
    for (const auto& row : rows) {
        fs::remove_all(proc / "parport0");
        fs::remove(dev / "parport0");
        if (row.listed) {
            listPort("parport0", "888\t1912\n");
        }
        if (row.node) {
            makeNode("parport0");
        }
        const PortOpening opening = OpenPpdevPort(kBase, proc, dev);
        EXPECT_FALSE(opening) << row.name;
        EXPECT_EQ(opening.device, nullptr) << row.name;
        EXPECT_EQ(opening.error.why, row.why) << row.name;
        EXPECT_EQ(opening.error.base, kBase) << row.name;
        EXPECT_NE(opening.error.detail.find(row.detailHas), std::string::npos)
            << row.name << ": " << opening.error.detail;
    }
}

TEST_F(PpdevOpenTest, ANodeTheUserMayNotOpenIsPermissionDenied) {
    if (runningAsRoot()) {
        GTEST_SKIP() << "root opens any node";
    }
    listPort("parport0", "888\t1912\n");
    fs::permissions(makeNode("parport0"), fs::perms::none);
    const PortOpening opening = OpenPpdevPort(kBase, proc, dev);
    EXPECT_FALSE(opening);
    EXPECT_EQ(opening.error.why, PortFailure::PermissionDenied);
    EXPECT_NE(opening.error.message().find("lp group"), std::string::npos)
        << opening.error.message();
}

TEST(PpdevPortTest, UnreachableRegistersReadEmptyAndRefusedReadsShowNoAcknowledge) {
    // /dev/null refuses every ppdev request, as a node would that lost its port.
    UniqueFd fd(::open("/dev/null", O_RDWR | O_CLOEXEC));
    ASSERT_TRUE(fd);
    PpdevPort port(std::move(fd), 0x378);
    port.write(0x378, 0xFC);
    port.write(0x379, 0xFC);
    EXPECT_EQ(port.read(0x378 + 3), 0xFF);
    EXPECT_EQ(port.read(0x378 + 15), 0xFF);
    EXPECT_EQ(port.read(0x378 - 1), 0xFF);
    EXPECT_EQ(port.read(0x379), 0x00); // status bit 7 clear: SDA high
}
