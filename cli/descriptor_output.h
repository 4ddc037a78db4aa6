// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An output stream buffer over a file descriptor (the program's standard
// output) that remembers why a write failed, so that "cannot write standard
// output" can say "No space left on device" however long ago the failing
// write was.

#include <array>
#include <streambuf>

class DescriptorOutput : public std::streambuf {
public:
    explicit DescriptorOutput(int fd) : fd_(fd) {
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }
    DescriptorOutput(const DescriptorOutput&) = delete;
    DescriptorOutput& operator=(const DescriptorOutput&) = delete;
    // Writes what is still buffered; the descriptor stays open.
    ~DescriptorOutput() override { sync(); }

    // The errno of the first write that failed; 0 while none has.
    int error() const { return error_; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    // Writes the buffered bytes; false once a write has failed.
    bool drain();

    int fd_;
    int error_ = 0;
    std::array<char, 8192> buffer_{};
};
