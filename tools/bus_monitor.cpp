#include "tools/bus_monitor.h"

#include "base/vcd_format.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

BusMonitor::BusMonitor(const LineRecorder& recorder)
    : recorder_(recorder), levels_(LineLevels::Start::FromIdle) {}

void BusMonitor::restart(std::uint64_t from) {
    next_ = from;
    levels_ = LineLevels(LineLevels::Start::FromFirstEvent);
    decoder_ = I2cDecoder();
}

void BusMonitor::clear() {
    // The lines go on from where they are; only what was shown is forgotten.
    update();
    changes_.clear();
    events_.clear();
    originSet_ = false;
}

BusMonitor::Update BusMonitor::update() {
    Update result;
    LineEvents& taken = taken_;
    recorder_.since(next_, taken);
    if (taken.first != next_) {
        // The ring went round before we looked: what is missing is lost, and
        // the levels start afresh after the gap.
        restart(taken.first);
    }
    next_ = taken.first + taken.events.size();
    newChanges_.clear();
    newEvents_.clear();
    for (const LineEvent& e : taken.events) {
        levels_.add(e, newChanges_);
    }
    for (const LineChange& c : newChanges_) {
        decoder_.add(c, newEvents_);
    }
    if (!newChanges_.empty() && !originSet_) {
        originSet_ = true;
        origin_ = newChanges_.front().at;
    }
    changes_.insert(changes_.end(), newChanges_.begin(), newChanges_.end());
    events_.insert(events_.end(), newEvents_.begin(), newEvents_.end());
    result.grew = !newChanges_.empty() || !newEvents_.empty();
    trim(result);
    return result;
}

void BusMonitor::trim(Update& result) {
    // No more changes than the recording holds events: each event makes at
    // most two changes, most make one.
    const std::size_t bound = recorder_.capacity();
    if (changes_.size() <= bound) {
        return;
    }
    changes_.erase(changes_.begin(),
                   changes_.begin() + static_cast<std::ptrdiff_t>(changes_.size() - bound));
    const std::chrono::nanoseconds oldest = changes_.front().at;
    const auto keep = std::find_if(events_.begin(), events_.end(),
                                   [&](const I2cEvent& e) { return e.at >= oldest; });
    result.eventsDropped = static_cast<std::size_t>(keep - events_.begin());
    events_.erase(events_.begin(), keep);
}

std::vector<LineChange> BusMonitor::settledChanges() const {
    std::vector<LineChange> out(changes_.begin(), changes_.end());
    LineLevels rest = levels_;
    rest.finish(out);
    return out;
}

int SaveLineChangesAsVcd(const std::vector<LineChange>& changes, std::chrono::nanoseconds origin,
                         const std::string& path) {
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        return errno;
    }
    constexpr std::size_t kChunk = 64 * 1024;
    std::string text = VcdFormat::Header("Tirvesk LT bus monitor");
    VcdFormat format;
    auto put = [&] {
        const bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
        text.clear();
        return written;
    };
    for (const LineChange& c : changes) {
        format.lines(c.scl, c.sda, c.at - origin, text);
        if (text.size() >= kChunk && !put()) {
            return errno != 0 ? errno : EIO;
        }
    }
    format.close(text);
    if (!put() || std::fflush(file.get()) != 0 || std::fclose(file.release()) != 0) {
        return errno != 0 ? errno : EIO;
    }
    return 0;
}

std::string VcdSaveFailureText(const std::string& path, int error) {
    const char* reason = nullptr;
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        reason = "nie ma takiego folderu";
        break;
    case EACCES:
    case EPERM:
    case EROFS:
        reason = "brak uprawnień do zapisu";
        break;
    case ENOSPC:
        reason = "brak miejsca na dysku";
        break;
    case EISDIR:
        reason = "to jest folder";
        break;
    default:
        return "Nie można zapisać pliku " + path + " (błąd " + std::to_string(error) + ").";
    }
    return "Nie można zapisać pliku " + path + ": " + reason + ".";
}

std::string MonitorTimeText(std::chrono::nanoseconds t, std::chrono::nanoseconds resolution) {
    const long long ns = t.count();
    const long long magnitude = ns < 0 ? -ns : ns;
    struct Unit {
        long long size;
        const char* name;
    };
    static constexpr Unit kUnits[] = {{1'000'000'000, "s"}, {1'000'000, "ms"}, {1'000, "µs"}};
    for (const Unit& u : kUnits) {
        if (magnitude >= u.size) {
            int decimals = 0;
            for (long long step = u.size; step > std::max<long long>(1, resolution.count());
                 step /= 10) {
                ++decimals;
            }
            char text[48];
            std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(ns) / u.size);
            std::string s = text;
            if (s.find('.') != std::string::npos) {
                while (s.back() == '0') {
                    s.pop_back();
                }
                if (s.back() == '.') {
                    s.pop_back();
                }
            }
            std::replace(s.begin(), s.end(), '.', ',');
            return s + " " + u.name;
        }
    }
    return std::to_string(ns) + " ns";
}

std::string MonitorCursorText(const std::deque<LineChange>& changes,
                              std::chrono::nanoseconds origin, std::chrono::nanoseconds at,
                              std::chrono::nanoseconds resolution) {
    const std::string time = "Czas: " + MonitorTimeText(at - origin, resolution);
    const auto after = std::partition_point(changes.begin(), changes.end(),
                                            [&](const LineChange& c) { return c.at <= at; });
    if (after == changes.begin()) {
        return time;
    }
    const LineChange& c = *(after - 1);
    return time + "   SCL: " + (c.scl ? "1" : "0") + "   SDA: " + (c.sda ? "1" : "0");
}
