#include "tools/trace_time_map.h"

#include <algorithm>

void TraceTimeMap::setLinear(double start, double nsPerPixel) {
    start_ = start;
    nsPerPixel_ = nsPerPixel;
    squeezes_.clear();
}

void TraceTimeMap::fitWhole(const std::vector<double>& times, double span, int width) {
    squeezes_.clear();
    start_ = 0;
    const double least = std::max(span / 20, 50'000.0);
    double squeezedTime = 0;
    double last = 0;
    for (const double t : times) {
        if (t - last > least) {
            squeezes_.push_back({last, t});
            squeezedTime += t - last;
        }
        last = std::max(last, t);
    }
    const int free = width - kSqueezedWidth * static_cast<int>(squeezes_.size());
    if (squeezes_.empty() || free < width / 2) {
        // Nothing long enough, or so many pauses that squeezing them would
        // leave the activity less room than a plain view.
        squeezes_.clear();
        nsPerPixel_ = std::max(1.0, span / std::max(1, width));
        return;
    }
    nsPerPixel_ = std::max(1.0, (span - squeezedTime) / free);
}

double TraceTimeMap::x(double t) const {
    double x = 0;
    double from = start_;
    for (const Squeeze& s : squeezes_) {
        if (t <= s.from) {
            break;
        }
        x += (s.from - from) / nsPerPixel_;
        if (t < s.to) {
            return x + (t - s.from) / (s.to - s.from) * kSqueezedWidth;
        }
        x += kSqueezedWidth;
        from = s.to;
    }
    return x + (t - from) / nsPerPixel_;
}

double TraceTimeMap::time(double x) const {
    double left = 0;
    double from = start_;
    for (const Squeeze& s : squeezes_) {
        const double before = (s.from - from) / nsPerPixel_;
        if (x <= left + before) {
            break;
        }
        left += before;
        if (x < left + kSqueezedWidth) {
            return s.from + (x - left) / kSqueezedWidth * (s.to - s.from);
        }
        left += kSqueezedWidth;
        from = s.to;
    }
    return from + (x - left) * nsPerPixel_;
}
