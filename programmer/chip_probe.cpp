// SPDX-License-Identifier: GPL-3.0-or-later
#include "programmer/chip_probe.h"

#include "bus/message_bus.h"

#include <array>
#include <map>
#include <span>

namespace {

constexpr int kWindow = 16; // bytes compared at each place
using Window = std::array<std::uint8_t, kWindow>;

// The probe's reads, remembered so that no place is read twice.
class Reader {
public:
    Reader(MessageBus& bus, std::uint8_t device) : bus_(bus), device_(device) {}

    // START, device byte, STOP: does the chip answer?
    bool ping() { return bus_.probe(device_).ok(); }

    // The window at `offset` read with two address bytes (high, low).
    const Window& two(int offset) { return read(2, offset); }
    // The window at `offset` (0..255) read with one address byte.
    const Window& one(int offset) { return read(1, offset); }

private:
    // A random read: START, device byte, the address bytes, repeated START
    // (which drops anything a chip took for data), read form, the window's
    // bytes with a master acknowledge after all but the last, STOP. A byte not
    // acknowledged ends it with a STOP, the window 0xFF.
    const Window& read(int addressBytes, int offset) {
        const auto key = std::make_pair(addressBytes, offset);
        if (const auto found = windows_.find(key); found != windows_.end()) {
            return found->second;
        }
        Window& window = windows_[key];
        const std::array<std::uint8_t, 2> address{static_cast<std::uint8_t>((offset >> 8) & 0xFF),
                                                  static_cast<std::uint8_t>(offset & 0xFF)};
        const auto out =
            std::span<const std::uint8_t>(address).last(static_cast<std::size_t>(addressBytes));
        if (!bus_.writeRead(device_, out, static_cast<std::uint8_t>(device_ | 1), window).ok()) {
            window.fill(0xFF);
        }
        return window;
    }

    MessageBus& bus_;
    std::uint8_t device_;
    std::map<std::pair<int, int>, Window> windows_;
};

// The places compared at each distance: two, so that one coincidence does not
// decide.
constexpr std::array<int, 2> kPlaces{0x0000, 0x0010};

// Whether the contents read the same at distance `d` at every place.
template <typename Read> bool MirrorsAt(Read read, int d) {
    for (const int at : kPlaces) {
        if (read(at) != read(at + d)) {
            return false;
        }
    }
    return true;
}

// How many address bytes: 2 when two-byte reads that differ only in their
// second byte read different bytes; 1 when those all read the same while a
// different first byte reads something else; 0 otherwise.
int AddressBytes(Reader& r) {
    const Window& first = r.two(0x0000);
    bool secondMatters = false;
    for (const int low : {0x10, 0x20, 0x40, 0x80}) {
        secondMatters = secondMatters || r.two(low) != first;
    }
    if (secondMatters) {
        return 2;
    }
    return r.two(0x1000) != first ? 1 : 0;
}

// The size a two-byte chip shows: the smallest distance from 0x1000 on at
// which its contents mirror, when they do not mirror at half that distance.
int TwoByteSize(Reader& r) {
    const auto read = [&r](int at) { return r.two(at); };
    for (int d = 0x1000; d <= 0x8000; d *= 2) {
        if (MirrorsAt(read, d)) {
            return MirrorsAt(read, d / 2) ? 0 : d;
        }
    }
    return 0x10000;
}

// A one-byte chip's block: 128 bytes when it mirrors at 0x80 but not at 0x40,
// 256 when it does not mirror at 0x80.
int OneByteSize(Reader& r) {
    const auto read = [&r](int at) { return r.one(at); };
    if (!MirrorsAt(read, 0x80)) {
        return 256;
    }
    return MirrorsAt(read, 0x40) ? 0 : 128;
}

} // namespace

ProbeFinding ProbeChip(MessageBus& bus, std::uint8_t device) {
    Reader reader(bus, static_cast<std::uint8_t>(device & 0xFE));
    ProbeFinding found;
    found.answered = reader.ping();
    if (!found.answered) {
        return found;
    }
    found.addressBytes = AddressBytes(reader);
    if (found.addressBytes == 2) {
        found.size = TwoByteSize(reader);
    } else if (found.addressBytes == 1) {
        found.size = OneByteSize(reader);
    }
    return found;
}
