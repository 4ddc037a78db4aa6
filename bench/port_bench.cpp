// The driver's own cost per port access, next to the bus wait it carries:
// PortOut on a device that does nothing, minus BusWait at the same busDelay,
// is what the window test and the device call add to every write.

#include "bus/port_access.h"
#include "state/programmer_state.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kBase = 0x378;

class NullPort final : public PortDevice {
public:
    void write(int, std::uint8_t) override {}
    std::uint8_t read(int) override { return 0; }
};

// Port 0x378 chosen, a null device attached, busDelay as asked.
class NullDeviceSetUp {
public:
    explicit NullDeviceSetUp(std::int64_t busDelay) {
        ResetProgrammerState();
        programmerState.busDelay = static_cast<std::int32_t>(busDelay);
        portBase = kBase;
        AttachPortDevice(std::make_unique<NullPort>());
    }
    ~NullDeviceSetUp() {
        AttachPortDevice(nullptr);
        portBase = 0;
        ResetProgrammerState();
    }
    NullDeviceSetUp(const NullDeviceSetUp&) = delete;
    NullDeviceSetUp& operator=(const NullDeviceSetUp&) = delete;
};

void PortOutOnNullDevice(benchmark::State& state) {
    const NullDeviceSetUp setUp(state.range(0));
    for ([[maybe_unused]] auto _ : state) {
        PortOut(kBase, 0xFC); // inside the window: the device is called
    }
}
BENCHMARK(PortOutOnNullDevice)->Name("PortOut/nullDevice")->ArgName("busDelay")->Arg(1)->Arg(3);

void BusWaitAlone(benchmark::State& state) {
    const NullDeviceSetUp setUp(state.range(0));
    for ([[maybe_unused]] auto _ : state) {
        BusWait(kBase, 0xFC);
    }
}
BENCHMARK(BusWaitAlone)->Name("BusWait")->ArgName("busDelay")->Arg(1)->Arg(3);

void PortInOnNullDevice(benchmark::State& state) {
    const NullDeviceSetUp setUp(3);
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(PortIn(kBase + 1));
    }
}
BENCHMARK(PortInOnNullDevice)->Name("PortIn/nullDevice");

} // namespace

BENCHMARK_MAIN();
