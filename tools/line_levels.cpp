#include "tools/line_levels.h"

#include <algorithm>

void LineLevels::push(std::chrono::nanoseconds at, bool scl, bool sda,
                      std::vector<LineChange>& out) {
    // Changes never go back in time, even from a clock that stepped back.
    at = std::max(at, last_);
    last_ = at;
    out.push_back({at, scl, sda});
}

void LineLevels::resolve(bool sda, std::vector<LineChange>& out) {
    pending_ = false;
    if (sda != sda_) {
        push(pendingFrom_, pendingScl_, sda, out);
    }
    sda_ = sda;
    for (const LineChange& c : held_) {
        push(c.at, c.scl, sda, out);
    }
    held_.clear();
}

LineLevels::LineLevels(Start start)
    : started_(start == Start::FromIdle), idleShown_(start == Start::FromFirstEvent) {}

void LineLevels::add(const LineEvent& e, std::vector<LineChange>& out) {
    if (!started_) {
        started_ = true;
        scl_ = e.kind == LineEvent::Drive ? e.scl : true;
        sda_ = e.sda;
        released_ = e.kind == LineEvent::Sample || e.sda;
        push(e.at, scl_, sda_, out);
        return;
    }
    if (!idleShown_) {
        idleShown_ = true;
        push(e.at - kSettle, true, true, out);
    }
    if (e.kind == LineEvent::Sample) {
        if (pending_) {
            resolve(e.sda, out);
        } else if (e.sda != sda_) {
            sda_ = e.sda;
            push(e.at, scl_, sda_, out);
        }
        return;
    }
    const bool sclChanged = e.scl != scl_;
    const bool sclFalls = sclChanged && !e.scl;
    if (pending_ && (sclFalls || !e.sda)) {
        resolve(true, out); // released and never sampled: the pull-up holds SDA high
    }
    if (sclChanged) {
        scl_ = e.scl;
        if (pending_) {
            held_.push_back({e.at, scl_, sda_});
        } else {
            push(e.at, scl_, sda_, out);
        }
    }
    const std::chrono::nanoseconds sdaAt = sclChanged ? e.at + kSettle : e.at;
    const bool releases = e.sda && !released_;
    released_ = e.sda;
    if (!e.sda) {
        if (sda_) {
            sda_ = false;
            push(sdaAt, scl_, sda_, out);
        }
    } else if (!pending_ && scl_ && releases) {
        // Let go while SCL is high: no slave moves SDA now, the pull-up
        // raises it (a STOP).
        if (!sda_) {
            sda_ = true;
            push(sdaAt, scl_, sda_, out);
        }
    } else if (!pending_ && (releases || sclFalls)) {
        // From here the level is whatever the slaves leave on the line.
        pending_ = true;
        pendingFrom_ = sdaAt;
        pendingScl_ = scl_;
    }
}

void LineLevels::finish(std::vector<LineChange>& out) {
    if (pending_) {
        resolve(true, out);
    }
}

std::vector<LineChange> LineChangesOf(const std::vector<LineEvent>& events,
                                      LineLevels::Start start) {
    LineLevels levels(start);
    std::vector<LineChange> out;
    for (const LineEvent& e : events) {
        levels.add(e, out);
    }
    levels.finish(out);
    return out;
}
