#include "bus/open_parallel_port.h"

#include "bus/direct_io_port.h"
#include "bus/ppdev_port.h"

PortOpening OpenParallelPort(int base, const std::filesystem::path& procRoot,
                             const std::filesystem::path& devRoot) {
    if (PpdevPresent(procRoot, devRoot)) {
        return OpenPpdevPort(base, procRoot, devRoot);
    }
    PortOpening direct = OpenDirectIoPort(base);
    if (!direct) {
        if (direct.error.why != PortFailure::NoSuchPort &&
            !ListParports(procRoot, devRoot).empty()) {
            // The kernel has the ports, but without ppdev nobody may have them.
            direct.error.why = PortFailure::NoPpdev;
        }
        direct.error.detail = "no ppdev on this machine (load the parport_pc and ppdev modules); " +
                              direct.error.detail;
    }
    return direct;
}
