#pragma once
// The bus lines as they were, rebuilt from a line recording. SCL is what the
// adapter drove. SDA is low where the adapter pulled it low; where it let go,
// SDA is what the next sample showed, else high (the pull-up). A slave moves
// SDA only while SCL is low, so a sample taken while SCL is high tells the
// level from the last SCL fall (or the release) on; a second sample in the
// same high phase that differs is a change of its own, at its time.
//
// When one write changes both lines, SCL changes first and SDA kSettle later,
// as the adapter's outputs settle.

#include "bus/line_record.h"

#include <chrono>
#include <cstdint>
#include <vector>

// The levels of both lines from `at` on.
struct LineChange {
    std::chrono::nanoseconds at{0};
    bool scl = true;
    bool sda = true;

    bool operator==(const LineChange&) const = default;
};

class LineLevels {
public:
    static constexpr std::chrono::nanoseconds kSettle{500};

    enum class Start : std::uint8_t {
        FromIdle,       // the recording began before anything was driven: the bus was idle
        FromFirstEvent, // it begins somewhere: the first event gives what is known
    };
    explicit LineLevels(Start start = Start::FromFirstEvent);

    // Takes the next event; appends to out the changes it settles.
    void add(const LineEvent& event, std::vector<LineChange>& out);
    // Settles what still waits for a later sample (SDA released, nothing
    // sampled yet: high).
    void finish(std::vector<LineChange>& out);

private:
    void push(std::chrono::nanoseconds at, bool scl, bool sda, std::vector<LineChange>& out);
    void resolve(bool sda, std::vector<LineChange>& out);

    bool started_;
    bool idleShown_; // FromIdle: the idle levels went out before the first event
    bool scl_ = true;
    bool sda_ = true;      // the level rebuilt so far
    bool released_ = true; // the adapter lets SDA go
    // Since pendingFrom_, SDA is released and not yet sampled; the SCL
    // changes meanwhile wait in held_ until the level is known.
    bool pending_ = false;
    std::chrono::nanoseconds pendingFrom_{0};
    bool pendingScl_ = true;
    std::vector<LineChange> held_;
    std::chrono::nanoseconds last_{0};
};

// The changes of a whole recording, settled.
std::vector<LineChange> LineChangesOf(const std::vector<LineEvent>& events,
                                      LineLevels::Start start = LineLevels::Start::FromFirstEvent);
