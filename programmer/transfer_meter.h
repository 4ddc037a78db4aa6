// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How far a chip transfer running on another thread has got, whether it has
// ended, and the user's wish to stop it: the transfer reports after every
// block or page, the progress window reads the figures and may ask for a
// stop, which the transfer sees at its next report. Reporting costs two atomic stores and a
// load, so that it never slows a transfer down.

#include "programmer/chip_transfer.h"
#include "programmer/image_transfer.h"

#include <atomic>
#include <cstdint>
#include <string>

class TransferMeter {
public:
    // The transfer's report: false once a stop was asked for.
    bool Report(int done, int total) {
        total_.store(total, std::memory_order_relaxed);
        done_.store(done, std::memory_order_relaxed);
        return !stop_.load(std::memory_order_relaxed);
    }
    // Report as a TransferProgress.
    TransferProgress Progress() {
        return [this](int done, int total) { return Report(done, total); };
    }
    // A phase begins: `before` bytes of the whole were done before it, it has
    // `bytes` of its own.
    void BeginPhase(TransferPhase phase, int before, int bytes) {
        phase_.store(PhaseWord{true, phase, before, bytes}.Packed(), std::memory_order_relaxed);
    }
    // Progress and phases, for a BusWork.
    TransferReporting Reporting() {
        return {Progress(), [this](TransferPhase phase, int before, int bytes) {
                    BeginPhase(phase, before, bytes);
                }};
    }

    // The phase in progress, read in one piece; `known` false before the first.
    struct PhaseWord {
        bool known = false;
        TransferPhase phase = TransferPhase::Read;
        int before = 0;
        int bytes = 0;

        std::uint64_t Packed() const;
        static PhaseWord Unpacked(std::uint64_t word);
    };
    PhaseWord Phase() const { return PhaseWord::Unpacked(phase_.load(std::memory_order_relaxed)); }

    // The transfer's end; what it wrote before is seen by whoever sees Ended().
    void End() { ended_.store(true, std::memory_order_release); }
    bool Ended() const { return ended_.load(std::memory_order_acquire); }

    void RequestStop() { stop_.store(true, std::memory_order_relaxed); }
    bool StopRequested() const { return stop_.load(std::memory_order_relaxed); }

    int Done() const { return done_.load(std::memory_order_relaxed); }
    int Total() const { return total_.load(std::memory_order_relaxed); }
    // 0..100; 0 before the first report.
    int Percent() const { return PercentOf(Done(), Total()); }
    static int PercentOf(int done, int total);

private:
    std::atomic<int> done_{0};
    std::atomic<int> total_{0};
    std::atomic<bool> stop_{false};
    std::atomic<bool> ended_{false};
    std::atomic<std::uint64_t> phase_{0};
};

// "0:07", "12:03", "1:02:03": the time since the transfer started.
std::string ElapsedText(long long seconds);
