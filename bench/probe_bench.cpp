// SPDX-License-Identifier: GPL-3.0-or-later
// How long the read-only probe and the guard before a transfer take, per chip
// type, on the simulated adapter with busDelay 1 (no bus wait) and the pure
// virtual clock: one port access is 1 µs of bus time, as on an ISA port.
//
// Counters: "bus_ms" the bus time one probe (or guard: scan and probe) takes,
// "accesses" the port accesses it makes; the benchmark's own time is what the
// simulator costs the machine.

#include "bus/iic_line.h"
#include "bus/port_access.h"
#include "programmer/chip_guard.h"
#include "programmer/chip_probe.h"
#include "sim/eeprom_24cxx.h"
#include "sim/simulated_port.h"
#include "state/programmer_state.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int kBase = 0x378;

std::vector<std::uint8_t> Varied(int size) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::uint32_t x = 12345;
    for (auto& b : bytes) {
        x = x * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(x >> 16);
    }
    return bytes;
}

class ProbeSetUp {
public:
    ProbeSetUp(const ChipType& type, bool varied) {
        ResetProgrammerState();
        programmerState.busDelay = 1;
        portBase = kBase;
        auto device = std::make_unique<SimulatedPort>(kBase);
        port = device.get();
        port->bus().add<Eeprom24cxx>(type, 0xA0,
                                     varied ? Varied(type.size()) : std::vector<std::uint8_t>{});
        AttachPortDevice(std::move(device));
        line.emplace(kBase);
    }
    ~ProbeSetUp() {
        AttachPortDevice(nullptr);
        portBase = 0;
        ResetProgrammerState();
    }
    ProbeSetUp(const ProbeSetUp&) = delete;
    ProbeSetUp& operator=(const ProbeSetUp&) = delete;

    SimulatedPort* port = nullptr;
    std::optional<IIC_line> line;
};

template <typename Work> void Measure(benchmark::State& state, Work work) {
    const ChipType& type = kChipTypes[static_cast<std::size_t>(state.range(0))];
    ProbeSetUp s(type, state.range(1) != 0);
    state.SetLabel(std::string(type.name) + (state.range(1) != 0 ? " varied" : " erased"));
    SimTime bus{0};
    std::uint64_t accesses = 0;
    for (auto _ : state) {
        const SimTime before = s.port->now();
        const std::uint64_t count = s.port->accesses();
        work(*s.line);
        bus = s.port->now() - before;
        accesses = s.port->accesses() - count;
    }
    state.counters["bus_ms"] = std::chrono::duration<double, std::milli>(bus).count();
    state.counters["accesses"] = static_cast<double>(accesses);
}

void BM_Probe(benchmark::State& state) {
    Measure(state, [](IIC_line& line) { benchmark::DoNotOptimize(ProbeChip(line, 0xA0)); });
}

void BM_GuardBeforeTransfer(benchmark::State& state) {
    const ChipType& type = kChipTypes[static_cast<std::size_t>(state.range(0))];
    Measure(state, [&type](IIC_line& line) {
        benchmark::DoNotOptimize(CheckChipType(line, type, 0xA0).verdict);
    });
}

void EveryType(benchmark::internal::Benchmark* b) {
    for (const ChipType* t : ChipTypesBySize()) {
        for (const int varied : {1, 0}) {
            b->Args({static_cast<long>(t - kChipTypes.data()), varied});
        }
    }
}

} // namespace

BENCHMARK(BM_Probe)->Apply(EveryType);
BENCHMARK(BM_GuardBeforeTransfer)->Apply(EveryType);

BENCHMARK_MAIN();
