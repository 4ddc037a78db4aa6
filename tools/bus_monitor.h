#pragma once
// What the bus monitor shows, kept up to date from the line recording: the
// levels of SCL and SDA and the I2C events read off them, from what the
// recording still holds (it began with the port, on an idle bus) or from the
// last clearing on, bounded like the recording itself. Each update
// takes only what was recorded since the one before, so a monitor that looks
// a few times a second costs a transfer next to nothing.

#include "bus/line_record.h"
#include "tools/i2c_decode.h"
#include "tools/line_levels.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class BusMonitor {
public:
    explicit BusMonitor(const LineRecorder& recorder);

    // Takes in what was recorded since the last update; how many events and
    // changes left the front (the ring overwrote them, or the bound was
    // reached), and whether anything came in.
    struct Update {
        bool grew = false;
        std::size_t eventsDropped = 0;
    };
    Update update();
    // Forgets everything recorded so far.
    void clear();

    const std::deque<LineChange>& changes() const { return changes_; }
    const std::deque<I2cEvent>& events() const { return events_; }
    // The time shown as 0: the first change kept since opening or clearing.
    std::chrono::nanoseconds origin() const { return origin_; }
    bool empty() const { return changes_.empty(); }

    // The changes with the still unsettled tail settled, as a dump takes them.
    std::vector<LineChange> settledChanges() const;

private:
    void restart(std::uint64_t from);
    void trim(Update& update);

    const LineRecorder& recorder_;
    std::uint64_t next_ = 0;
    LineLevels levels_;
    I2cDecoder decoder_;
    std::deque<LineChange> changes_;
    std::deque<I2cEvent> events_;
    std::chrono::nanoseconds origin_{0};
    bool originSet_ = false;
    LineEvents taken_;
    std::vector<LineChange> newChanges_;
    std::vector<I2cEvent> newEvents_;
};

// Writes changes as a VCD file (the form of the simulator's --trace), its
// times counted from origin; 0 when written, else the errno of the failure.
int SaveLineChangesAsVcd(const std::vector<LineChange>& changes, std::chrono::nanoseconds origin,
                         const std::string& path);

// The message for a dump that could not be written, in the user's words.
std::string VcdSaveFailureText(const std::string& path, int error);

// A time of the monitor for people, in the unit its size calls for, with as
// many decimals as the resolution needs: "0 ns", "850 ns", "12,5 µs",
// "3,125 ms", "8,024012 s" (decimal comma, trailing zeros dropped).
std::string MonitorTimeText(std::chrono::nanoseconds t,
                            std::chrono::nanoseconds resolution = std::chrono::nanoseconds(1));

// The text for a place of the traces at time `at` of the monitor: its time
// after origin to the resolution and, once a change is known there, the
// levels of both lines: "Czas: 12,5 µs   SCL: 1   SDA: 0".
std::string MonitorCursorText(const std::deque<LineChange>& changes,
                              std::chrono::nanoseconds origin, std::chrono::nanoseconds at,
                              std::chrono::nanoseconds resolution);
