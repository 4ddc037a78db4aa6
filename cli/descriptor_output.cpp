// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/descriptor_output.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

// Collects output in a fixed buffer and writes it to a descriptor, in as many calls as partial
// writes require. overflow, xsputn and sync all empty the buffer through drain, which keeps a
// sticky error: after the first failure it writes nothing more, discards what is buffered and
// returns false.
bool DescriptorOutput::drain() {
    const char* at = pbase();
    while (error_ == 0 && at < pptr()) {
        const ssize_t n = ::write(fd_, at, static_cast<std::size_t>(pptr() - at));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A write of zero bytes sets no errno, so EIO stands in to keep error_ nonzero.
            error_ = n < 0 ? errno : EIO;
            break;
        }
        at += n;
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return error_ == 0;
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type c) {
    if (!drain()) {
        return traits_type::eof();
    }
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

std::streamsize DescriptorOutput::xsputn(const char* text, std::streamsize count) {
    std::streamsize done = 0;
    while (done < count) {
        if (pptr() == epptr() && !drain()) {
            break;
        }
        const std::streamsize room = epptr() - pptr();
        const std::streamsize part = std::min(room, count - done);
        traits_type::copy(pptr(), text + done, static_cast<std::size_t>(part));
        // The part is never larger than the buffer's 8192 bytes, so it fits the int that pbump
        // takes.
        pbump(static_cast<int>(part));
        done += part;
    }
    return done;
}

int DescriptorOutput::sync() {
    return drain() ? 0 : -1;
}
