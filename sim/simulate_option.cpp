/*
 * Turns a comma-separated list of chips, devices and faults into a setup, and a setup into a
 * simulated port with those devices and faults on its bus. The list is read from left to right:
 * each item is trimmed, tried as a fault name, otherwise parsed as a chip or device, and then
 * checked against the device bytes of the items before it. The first problem ends the parsing with
 * a message. The helpers report problems as text, and an empty string means success. Building
 * repeats none of the parser's checks, so it relies on a setup that passed them. A trace is
 * attached to a port that is already built.
 */
#include "sim/simulate_option.h"

#include "bus/hex_text.h"
#include "sim/eeprom_24cxx.h"
#include "sim/option_number.h"
#include "sim/plain_device.h"
#include "sim/vcd_trace.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values, which bytes above 0x7F become where char is signed.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// Only narrows the view, so the result points into the caller's text and must not outlive it. Text
// of nothing but blanks comes back empty.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

std::string KnownTypes() {
    std::string out;
    for (const ChipType& t : kChipTypes) {
        out += Lower(t.name) + " ";
    }
    return out + "device";
}

// The write-form device bytes an item answers.
std::vector<std::uint8_t> Answers(const SimulatedItem& item) {
    if (!item.chip) {
        return {item.address};
    }
    std::vector<std::uint8_t> out;
    // Tries each even byte from 0 to 254, since a chip with block bits can answer at several. The
    // counter is wider than a byte on purpose: a std::uint8_t would wrap from 254 to 0 and the
    // loop would never end.
    for (unsigned b = 0; b < 256; b += 2) {
        if (Eeprom24cxx::Matches(*item.chip, item.address, static_cast<std::uint8_t>(b))) {
            out.push_back(static_cast<std::uint8_t>(b));
        }
    }
    return out;
}

// Where a chip of this type may sit: 1010 followed by the address pins it
// has (none on a 24C16, whose three bits all select blocks).
std::string ChipAddressError(const ChipType& type, unsigned address) {
    // The bits of 0xFE that the chip does not compare must be zero in its address. A mask of 0xFC
    // leaves 0x02, which allows A0, A4, A8 and AC; a mask of 0xF0 leaves 0x0E, which allows A0
    // alone.
    const unsigned blockBits = 0xFEu & ~unsigned{Eeprom24cxx::DeviceMask(type)};
    if ((address & 0xF0) == 0xA0 && (address & blockBits) == 0) {
        return {};
    }
    std::string allowed;
    for (unsigned a = 0xA0; a <= 0xAE; a += 2) {
        if ((a & blockBits) == 0) {
            allowed += (allowed.empty() ? "" : " ") + HexNumber(a, 2);
        }
    }
    return "a " + std::string(type.name) + " answers only at " + allowed +
           (type.blockBits > 0 ? " (its block number travels in the lower address bits)" : "");
}

// Reads at most `limit` + 1 bytes, so that an oversized file (or an endless
// one such as /dev/zero) is recognised without reading it all.
std::string ReadContents(const std::string& path, std::size_t limit,
                         std::vector<std::uint8_t>& out) {
    // The smart pointer closes the file on each return below, and does not call fclose when fopen
    // gave null.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         std::fclose);
    if (!file) {
        return "cannot read \"" + path + "\": " + std::strerror(errno);
    }
    // The one extra byte reveals an oversized file: with a limit of 256, reading 257 bytes means
    // too large, while 256 or fewer fit. A shorter file is accepted, and `out` is cut to the
    // length really read.
    out.resize(limit + 1);
    const std::size_t got = std::fread(out.data(), 1, out.size(), file.get());
    // A short count alone may just be the end of the file; ferror tells a failed read from that.
    if (std::ferror(file.get()) != 0) {
        return "cannot read \"" + path + "\": " + std::strerror(errno);
    }
    if (got > limit) {
        return "\"" + path + "\" is larger than the chip (" + std::to_string(limit) + " bytes)";
    }
    out.resize(got);
    return {};
}

struct FaultName {
    std::string_view name;
    SimulatedFault fault;
};
constexpr FaultName kFaultNames[] = {
    {"hold-sda", SimulatedFault::HoldSda},
    {"short-sda", SimulatedFault::ShortSda},
    {"no-adapter", SimulatedFault::NoAdapter},
    {"no-port", SimulatedFault::NoPort},
};

// The comparison is exact, so the caller lowers the text first.
std::optional<SimulatedFault> FaultNamed(const std::string& text) {
    for (const FaultName& f : kFaultNames) {
        if (text == f.name) {
            return f.fault;
        }
    }
    return std::nullopt;
}

std::string KnownFaults() {
    std::string out;
    for (const FaultName& f : kFaultNames) {
        out += (out.empty() ? "" : " ") + std::string(f.name);
    }
    return out;
}

// Cuts text at its first `mark`: what followed the mark, or nothing when
// there is none.
std::optional<std::string_view> CutAt(std::string_view& text, char mark) {
    // Absent and empty are kept apart: "24c16=" gives an empty view, "24c16" gives nullopt.
    // ParseItem needs this to report a missing file name.
    const auto at = text.find(mark);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view after = text.substr(at + 1);
    text = text.substr(0, at);
    return after;
}

// Parses one non-empty item; returns the problem, or empty with `item` set.
std::string ParseItem(std::string_view text, SimulatedItem& item) {
    const std::optional<std::string_view> file = CutAt(text, '=');
    const std::optional<std::string_view> address = CutAt(text, '@');
    const std::string type = Lower(text);
    if (type.empty()) {
        return "no type given; known types: " + KnownTypes();
    }
    if (type != "device") {
        item.chip = FindChipType(type);
        if (!item.chip) {
            return "unknown type \"" + std::string(text) + "\"; known types: " + KnownTypes() +
                   "; faults: " + KnownFaults();
        }
    }
    if (address) {
        const std::optional<std::int64_t> value = ReadOptionNumber(*address);
        if (!value) {
            return "bad address \"" + std::string(*address) +
                   "\": give a byte as 0x hex or decimal, e.g. 0xa0";
        }
        // Range is checked before parity, so 255 is reported as out of range, while 0xA1 is
        // reported as odd with 0xA0 suggested.
        if (*value > 0xFE) {
            return "address " + std::string(*address) + " is out of range: an even byte 0..254";
        }
        if ((*value & 1) != 0) {
            return "address " + HexNumber(static_cast<std::uint64_t>(*value), 2) +
                   " is odd: give the write form (R/W bit 0), e.g. " +
                   HexNumber(static_cast<std::uint64_t>(*value & 0xFE), 2);
        }
        item.address = static_cast<std::uint8_t>(*value);
    } else if (!item.chip) {
        return "a device needs its address: device@ADDR, e.g. device@0x90";
    }
    // A chip given without an address keeps the initial value of item.address, and that value goes
    // through this check too.
    if (item.chip) {
        if (std::string why = ChipAddressError(*item.chip, item.address); !why.empty()) {
            return "address " + HexNumber(item.address, 2) + " cannot be used: " + why;
        }
    }
    if (file) {
        if (!item.chip) {
            return "a device has no memory to fill from a file";
        }
        if (file->empty()) {
            return "no file name after '='";
        }
        return ReadContents(std::string(*file), static_cast<std::size_t>(item.chip->size()),
                            item.contents);
    }
    return {};
}

} // namespace

SimulateParsing ParseSimulateOption(std::string_view list) {
    SimulateParsing result;
    SimulationSetup setup;
    // `answers` and `names` run in parallel: index i is the same item in both. Faults enter
    // neither, though `number` counts them, so messages give the position in the whole list.
    std::vector<std::vector<std::uint8_t>> answers;
    std::vector<std::string> names;
    std::size_t number = 0;
    std::size_t from = 0;
    while (true) {
        // A trailing comma is an error: in "24c16," the next item starts at 6, the length of the
        // list, where substr still works and gives empty text. An empty list fails the same way.
        const std::size_t comma = list.find(',', from);
        const std::string_view raw = list.substr(
            from, comma == std::string_view::npos ? std::string_view::npos : comma - from);
        const std::string_view text = Trim(raw);
        ++number;
        const std::string name = "--simulate item " + std::to_string(number) +
                                 (text.empty() ? "" : " \"" + std::string(text) + "\"") + ": ";
        if (text.empty()) {
            result.error = name + "empty item";
            return result;
        }
        if (const auto fault = FaultNamed(Lower(text))) {
            if (std::find(setup.faults.begin(), setup.faults.end(), *fault) != setup.faults.end()) {
                result.error = name + "fault given twice";
                return result;
            }
            setup.faults.push_back(*fault);
            if (comma == std::string_view::npos) {
                break;
            }
            from = comma + 1;
            continue;
        }
        SimulatedItem item;
        if (std::string why = ParseItem(text, item); !why.empty()) {
            result.error = name + why;
            return result;
        }
        const std::vector<std::uint8_t> mine = Answers(item);
        // One shared byte is enough to refuse an item, even when the given addresses differ: a
        // device at 0xA2 clashes with a chip at 0xA0 that also matches 0xA2. Two drivers answering
        // one address would mix their data on SDA.
        for (std::size_t i = 0; i < answers.size(); ++i) {
            for (std::uint8_t a : mine) {
                if (std::find(answers[i].begin(), answers[i].end(), a) != answers[i].end()) {
                    result.error = name + "device byte " + HexNumber(a, 2) +
                                   " is already answered by " + names[i];
                    return result;
                }
            }
        }
        answers.push_back(mine);
        names.push_back("item " + std::to_string(number) + " \"" + std::string(text) + "\"");
        setup.items.push_back(std::move(item));
        if (comma == std::string_view::npos) {
            break;
        }
        from = comma + 1;
    }
    // The setup is handed over only here, so a result with an error never carries a half-filled
    // one.
    result.setup = std::move(setup);
    return result;
}

std::unique_ptr<SimulatedPort> BuildSimulatedPort(const SimulationSetup& setup, int base,
                                                  SimClock clock) {
    auto port = std::make_unique<SimulatedPort>(base, clock);
    for (const SimulatedItem& item : setup.items) {
        if (item.chip) {
            port->bus().add<Eeprom24cxx>(*item.chip, item.address, item.contents);
        } else {
            port->bus().add<PlainDevice>(item.address);
        }
    }
    for (const SimulatedFault fault : setup.faults) {
        switch (fault) {
        // This hold ends by itself after kStuckChipClocks SCL falling edges, whereas the short
        // below lasts until holdSdaLow(false) is called.
        case SimulatedFault::HoldSda:
            port->bus().holdSdaForClocks(kStuckChipClocks, port->now());
            break;
        case SimulatedFault::ShortSda:
            port->bus().holdSdaLow(true, port->now());
            break;
        // The maximum keeps a NoPort set earlier, and the NoPort case overwrites whatever is
        // there, so the order of the faults does not matter. This depends on NoPort comparing
        // greater than NoAdapter.
        case SimulatedFault::NoAdapter:
            // With no-port as well, there is no port to plug into.
            port->setAdapterFault(std::max(port->adapterFault(), AdapterFault::NoAdapter));
            break;
        case SimulatedFault::NoPort:
            port->setAdapterFault(AdapterFault::NoPort);
            break;
        }
    }
    return port;
}

// The port is left untouched when the trace cannot be created; the returned text then says why,
// and is empty on success.
std::string AttachVcdTrace(SimulatedPort& port, const std::string& path) {
    VcdTraceOpening opening = VcdTrace::Create(path);
    if (!opening) {
        return opening.error;
    }
    port.setTrace(std::move(opening.trace));
    return {};
}
