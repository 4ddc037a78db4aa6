#include "options/port_option.h"

#include "options/option_number.h"

namespace {
constexpr int kHighestBase = 0xFFFF;
} // namespace

PortOptionReading ReadPortOption(std::string_view text) {
    if (text.starts_with("/")) {
        if (!IsParportName(std::filesystem::path(text).filename().string())) {
            return {std::nullopt,
                    "--port: '" + std::string(text) + "' is not a ppdev node (/dev/parportN)"};
        }
        return {PortOption{0, std::string(text)}, {}};
    }
    const std::optional<std::int64_t> base = ReadOptionNumber(text);
    if (!base || *base < 1 || *base > kHighestBase) {
        return {std::nullopt, "--port: '" + std::string(text) +
                                  "' is neither a base address (0x0001..0xffff; decimal, 0x "
                                  "hexadecimal or 0 octal) nor a ppdev node (/dev/parportN)"};
    }
    return {PortOption{static_cast<int>(*base), {}}, {}};
}

std::string PortUsage() {
    return "  --port PORT       the adapter's parallel port: its base address, 0x1..0xffff\n"
           "                    (default 0x378; a PCI card's is listed in\n"
           "                    /proc/sys/dev/parport/*/base-addr), or its node /dev/parportN\n";
}

PortBase BaseOfPortOption(const PortOption& port, const std::filesystem::path& procRoot,
                          const std::filesystem::path& devRoot) {
    if (port.node.empty()) {
        return {port.base, {}};
    }
    ParportLookup found = FindParportOfNode(port.node, procRoot, devRoot);
    return {found.base, std::move(found.error)};
}
