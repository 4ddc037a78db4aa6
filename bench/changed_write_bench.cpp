// SPDX-License-Identifier: GPL-3.0-or-later
// Bus time of a whole write against a write of only the differing pages, on
// simulated chips at busDelay 3 (1 us per port access, 5 ms per write
// cycle). Both include their read-back; the changed-only write also its
// compare read. Each row changes the chip's bytes in one way:
//   one_byte           a single byte in the middle
//   1%_contiguous      one run of 1 % of the chip's bytes
//   1%_scattered       1 % of the bytes, spread evenly over the chip
//   10%_scattered      10 % of the bytes, spread evenly (about every page)
//   identical          nothing
// Counters: bus_ms (the changed-only write), full_ms (the whole write),
// compare_ms (the compare read alone), speedup (full / changed) and
// over_full_ms (changed - full; at most compare_ms).

#include "base/hex_text.h"
#include "bus/chip_types.h"
#include "bus/iic_line.h"
#include "bus/port_access.h"
#include "programmer/changed_write.h"
#include "programmer/verified_write.h"
#include "sim/eeprom_24cxx.h"
#include "sim/simulated_port.h"
#include "state/programmer_state.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kBase = 0x378;
using Bytes = std::vector<std::uint8_t>;

// One chip of the type on a simulated adapter, holding `contents`.
class ChipOnBus {
public:
    ChipOnBus(const ChipType& type, const Bytes& contents) {
        ResetProgrammerState();
        programmerState.busDelay = 3;
        portBase = kBase;
        auto device = std::make_unique<SimulatedPort>(kBase);
        port_ = device.get();
        port_->bus().add<Eeprom24cxx>(type, 0xA0, contents);
        AttachPortDevice(std::move(device));
        line_ = std::make_unique<IIC_line>(kBase);
    }
    ~ChipOnBus() {
        line_.reset();
        AttachPortDevice(nullptr);
        portBase = 0;
    }
    ChipOnBus(const ChipOnBus&) = delete;
    ChipOnBus& operator=(const ChipOnBus&) = delete;

    IIC_line& line() { return *line_; }
    // Bus time the work takes.
    double busMs(const std::function<bool(IIC_line&)>& work) {
        const auto start = port_->now();
        if (!work(*line_)) {
            return -1;
        }
        return std::chrono::duration<double, std::milli>(port_->now() - start).count();
    }

private:
    SimulatedPort* port_;
    std::unique_ptr<IIC_line> line_;
};

AckPolling BusPolling() {
    // The simulated chip's write cycle is on the bus's clock; the count alone
    // bounds the polling, as the default's time would run on the machine's.
    AckPolling polling;
    polling.attempts = 1'000'000;
    polling.quiet = std::chrono::nanoseconds(0);
    return polling;
}

Bytes ChipContents(const ChipType& type) {
    Bytes bytes(static_cast<std::size_t>(type.size()));
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        bytes[n] = static_cast<std::uint8_t>(n * 31 + 7);
    }
    return bytes;
}

struct Change {
    const char* name;
    std::function<void(Bytes&)> apply;
};

void Flip(Bytes& bytes, std::size_t at) {
    bytes[at] = static_cast<std::uint8_t>(~bytes[at]);
}

// `part` of the bytes, evenly spread.
std::function<void(Bytes&)> Scattered(double part) {
    return [part](Bytes& bytes) {
        const auto every = static_cast<std::size_t>(1 / part);
        for (std::size_t at = every / 2; at < bytes.size(); at += every) {
            Flip(bytes, at);
        }
    };
}

const Change kChanges[] = {
    {"one_byte", [](Bytes& bytes) { Flip(bytes, bytes.size() / 2 + 3); }},
    {"1%_contiguous",
     [](Bytes& bytes) {
         for (std::size_t i = 0; i < bytes.size() / 100; ++i) {
             Flip(bytes, bytes.size() / 3 + i);
         }
     }},
    {"1%_scattered", Scattered(0.01)},
    {"10%_scattered", Scattered(0.10)},
    {"identical", [](Bytes&) {}},
};

struct Whole {
    double fullMs = 0;
    double compareMs = 0;
};

// The whole write and the compare read of the type, measured once.
const Whole& WholeOf(const ChipType& type) {
    static std::map<std::string, Whole> measured;
    auto [it, fresh] = measured.try_emplace(std::string(type.name));
    if (fresh) {
        const Bytes contents = ChipContents(type);
        Bytes wanted = contents;
        Flip(wanted, 0);
        ChipOnBus full(type, contents);
        it->second.fullMs = full.busMs([&](IIC_line& line) {
            return WriteVerifiedRuns(line, type, type.pageSize, wanted, {{0, type.size()}},
                                     BusPolling())
                .ok();
        });
        ChipOnBus read(type, contents);
        Bytes back(contents.size());
        it->second.compareMs =
            read.busMs([&](IIC_line& line) { return ReadChipRange(line, type, 0, back).ok(); });
    }
    return it->second;
}

void ChangedOnly(benchmark::State& state, const ChipType& type, const Change& change) {
    const Bytes contents = ChipContents(type);
    Bytes wanted = contents;
    change.apply(wanted);
    double ms = 0;
    int pages = 0;
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        ChipOnBus chip(type, contents);
        state.ResumeTiming();
        ms = chip.busMs([&](IIC_line& line) {
            const ChangedWrite written =
                WriteChangedRange(line, type, type.pageSize, 0, wanted, BusPolling());
            pages = written.plan.pagesWritten();
            return written.ok();
        });
        if (ms < 0) {
            state.SkipWithError("changed-only write failed");
        }
    }
    const Whole& whole = WholeOf(type);
    state.counters["bus_ms"] = ms;
    state.counters["full_ms"] = whole.fullMs;
    state.counters["compare_ms"] = whole.compareMs;
    state.counters["speedup"] = whole.fullMs / ms;
    state.counters["over_full_ms"] = ms - whole.fullMs;
    state.counters["pages_written"] = pages;
}

} // namespace

int main(int argc, char** argv) {
    for (const char* name : {"24C16", "24C512"}) {
        const ChipType type = *FindChipType(name);
        for (const Change& change : kChanges) {
            benchmark::RegisterBenchmark(
                (std::string("ChangedOnly/") + name + "/" + change.name).c_str(), ChangedOnly, type,
                change)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
