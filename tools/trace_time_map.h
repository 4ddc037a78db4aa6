#pragma once
// Where a time of the monitor stands across the traces: linear, nanoseconds
// per pixel from a start, or, to show a whole recording with pauses in it,
// with each long idle stretch squeezed to a few pixels so that the activity
// fills the view.

#include <chrono>
#include <deque>
#include <vector>

class TraceTimeMap {
public:
    static constexpr int kSqueezedWidth = 40; // pixels an idle stretch takes when squeezed

    struct Squeeze {
        double from = 0; // ns after the origin
        double to = 0;
    };

    // Linear: time `start` at x = 0, nsPerPixel to the right.
    void setLinear(double start, double nsPerPixel);
    // The whole of [0, span] in width pixels; stretches without a change
    // longer than a twentieth of the span (and at least 50 µs) squeezed.
    void fitWhole(const std::vector<double>& changeTimes, double span, int width);

    double x(double t) const;
    double time(double x) const;

    bool squeezed() const { return !squeezes_.empty(); }
    const std::vector<Squeeze>& squeezes() const { return squeezes_; }
    // The scale of the parts not squeezed.
    double nsPerPixel() const { return nsPerPixel_; }
    double start() const { return start_; }

private:
    double start_ = 0;
    double nsPerPixel_ = 100;
    std::vector<Squeeze> squeezes_;
};
