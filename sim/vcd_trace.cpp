#include "sim/vcd_trace.h"

#include <cstring>

VcdTraceOpening VcdTrace::Create(const std::string& path) {
    VcdTraceOpening result;
    VcdFileOpening file = VcdWriter::Create(path, "Tirvesk LT simulated adapter");
    if (!file) {
        result.error =
            "Cannot create the trace file \"" + path + "\": " + std::strerror(file.error);
        return result;
    }
    result.trace.reset(new VcdTrace(std::move(file.writer)));
    return result;
}
