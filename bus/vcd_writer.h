#pragma once
// The bus lines SCL and SDA against time, written as a Value Change Dump that
// waveform viewers (GTKWave, PulseView) open and protocol decoders read, e.g.
//   sigrok-cli -I vcd -i bus.vcd -P i2c:scl=scl:sda=sda
//
// The time unit is 100 ns: fine enough to keep apart a line change at the
// start of a port access, a slave's answer 300 ns later and an SDA change
// settling 500 ns later, coarse enough for a decoder that turns the dump into
// samples. The file is written as the levels come and ends, when the writer is
// destroyed, with a time stamp after the last change, so a decoder also sees
// the final STOP.

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

class VcdWriter;

// Result of creating a dump: the writer, or the errno of the failed creation.
struct VcdFileOpening {
    std::unique_ptr<VcdWriter> writer;
    int error = 0;

    explicit operator bool() const { return writer != nullptr; }
};

class VcdWriter {
public:
    static constexpr std::chrono::nanoseconds kUnit{100};
    static constexpr std::chrono::nanoseconds kTail = std::chrono::microseconds(10);

    // Creates (or truncates) the file and writes the header; source names what
    // made the dump (its $version).
    static VcdFileOpening Create(const std::string& path, const std::string& source);

    VcdWriter(const VcdWriter&) = delete;
    VcdWriter& operator=(const VcdWriter&) = delete;
    ~VcdWriter();

    // The first call gives the levels at the start of the dump, later ones the
    // changes.
    void lines(bool scl, bool sda, std::chrono::nanoseconds at);

    const std::string& path() const { return path_; }
    // Writes out what is buffered; false once a write to the file failed
    // (disk full, ...).
    bool flush();
    bool good() const { return good_; }

private:
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };

    VcdWriter(std::string path, std::unique_ptr<std::FILE, FileCloser> file,
              const std::string& source);
    void stamp(std::chrono::nanoseconds at);
    void writeBuffer();

    std::string path_;
    std::unique_ptr<std::FILE, FileCloser> file_;
    std::string buffer_;
    bool started_ = false;
    bool ended_ = false;
    bool scl_ = true;
    bool sda_ = true;
    long long lastStamp_ = -1;
    std::chrono::nanoseconds last_{0};
    bool good_ = true;
};
