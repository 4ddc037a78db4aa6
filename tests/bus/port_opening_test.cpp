#include <cerrno>

#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>
#endif

#include "bus/direct_io_port.h"
#include "bus/open_parallel_port.h"
#include "bus/parport_lookup.h"
#include "parport_tree.h"

namespace fs = std::filesystem;

TEST(PortOpenErrorTest, ErrnoMapsToTheReasonTheUserSees) {
    const struct {
        int err;
        PortFailure why;
    } rows[] = {{ENOENT, PortFailure::NoSuchPort},
                {ENODEV, PortFailure::NoSuchPort},
                {ENXIO, PortFailure::NoSuchPort},
                {EACCES, PortFailure::PermissionDenied},
                {EPERM, PortFailure::PermissionDenied},
                {EBUSY, PortFailure::Busy},
                {ENOSYS, PortFailure::NotSupported},
                {EOPNOTSUPP, PortFailure::NotSupported},
                {EIO, PortFailure::Other}};
    for (const auto& row : rows) {
        const PortOpenError error = ErrnoError(0x278, row.err, "/dev/parport1");
        EXPECT_EQ(error.why, row.why) << error.detail;
        EXPECT_EQ(error.message().rfind("Port 0x278: ", 0), 0u) << error.message();
        EXPECT_EQ(error.detail.rfind("/dev/parport1: ", 0), 0u) << error.detail;
    }
}

namespace {

// What the kernel answers when direct I/O is asked for: giving up a right
// anyone may do and touches no port; only a kernel without ioperm refuses it.
enum class RawIo { Missing, MayBeGranted, Refused };

RawIo RawIoHere() {
#if defined(__x86_64__) || defined(__i386__)
    if (::ioperm(0x378, 16, 0) != 0 && errno == ENOSYS) {
        return RawIo::Missing;
    }
    return ::geteuid() == 0 ? RawIo::MayBeGranted : RawIo::Refused;
#else
    return RawIo::Missing;
#endif
}

} // namespace

using PortOpeningTest = ParportTree;

TEST_F(PortOpeningTest, PpdevIsThereOnlyWithListedPortsAndNodes) {
    EXPECT_FALSE(PpdevPresent(root / "missing", root / "missing")) << "no tree";
    listPort("parport0", "888\t1912\n");
    EXPECT_FALSE(PpdevPresent(proc, dev)) << "ports listed, no nodes";
    EXPECT_FALSE(PpdevPresent(root / "missing", dev)) << "no ports listed";
    makeNode("parport0");
    EXPECT_TRUE(PpdevPresent(proc, dev));
    EXPECT_FALSE(PpdevPresent(root / "missing", dev)) << "nodes, no ports listed";
}

TEST_F(PortOpeningTest, WithPpdevItsAnswerStands) {
    listPort("parport0", "632\t1656\n");
    makeNode("parport0");
    const PortOpening opening = OpenParallelPort(kBase, proc, dev);
    EXPECT_FALSE(opening);
    EXPECT_EQ(opening.error.why, PortFailure::NoSuchPort);
    EXPECT_EQ(opening.error.detail, "the kernel lists parallel ports at 0x278 only");
}

TEST_F(PortOpeningTest, WithoutPpdevDirectIoIsTriedAndItsRefusalNamesBoth) {
    const RawIo rawIo = RawIoHere();
    if (rawIo == RawIo::MayBeGranted) {
        GTEST_SKIP() << "root may be granted the ports";
    }
    for (const bool listed : {false, true}) {
        if (listed) {
            listPort("parport0", "888\t1912\n"); // the kernel has the port: ppdev is missing
        }
        const PortOpening opening = OpenParallelPort(kBase, proc, dev);
        EXPECT_FALSE(opening);
        EXPECT_EQ(opening.error.why, listed                    ? PortFailure::NoPpdev
                                     : rawIo == RawIo::Missing ? PortFailure::NotSupported
                                                               : PortFailure::DirectIoDenied);
        EXPECT_NE(opening.error.detail.find("no ppdev"), std::string::npos) << opening.error.detail;
        EXPECT_NE(opening.error.detail.find("ioperm"), std::string::npos) << opening.error.detail;
    }
}

TEST(DirectIoPortTest, AddressesWithoutAWholeWindowAreNoPort) {
    for (const int base : {0, -1, 0xFFF1, 0x10000}) {
        const PortOpening opening = OpenDirectIoPort(base);
        EXPECT_FALSE(opening) << base;
        EXPECT_EQ(opening.error.why, PortFailure::NoSuchPort) << base;
    }
}

TEST(DirectIoPortTest, WithoutTheRightToRawIoItIsRefusedWithTheReason) {
    const RawIo rawIo = RawIoHere();
    if (rawIo == RawIo::MayBeGranted) {
        GTEST_SKIP() << "root may be granted the ports";
    }
    const PortOpening opening = OpenDirectIoPort(0x378);
    EXPECT_FALSE(opening);
    if (rawIo == RawIo::Missing) {
        EXPECT_EQ(opening.error.why, PortFailure::NotSupported) << opening.error.message();
    } else {
        EXPECT_EQ(opening.error.why, PortFailure::DirectIoDenied);
        EXPECT_NE(opening.error.message().find("needs root"), std::string::npos)
            << opening.error.message();
    }
}
