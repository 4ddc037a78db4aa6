// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/buffer_entries.h"

#include "base/hex_text.h"
#include "owl/resource_text.h"
#include "programmer/memory_image.h"
#include "res/string_ids.h"
#include "tools/number_text.h"

#include <optional>

namespace {

using namespace res::text;

std::string NotANumber(int field, std::string_view text) {
    return WindowText(kNotANumber, {WindowText(field), text});
}

} // namespace

// Address 0 becomes "$0000" and 65535 becomes "$ffff".
std::string AddressEntryText(int address) {
    return "$" + HexText(static_cast<unsigned>(address), 4);
}

GoToEntry ReadGoToEntry(std::string_view text, int shown) {
    const std::optional<std::uint32_t> number = ReadNumberText(text);
    if (!number) {
        return {-1, NotANumber(kAddressField, text)};
    }
    // Must come before the range check: a negative count cast to unsigned would look huge and let
    // nearly every address through.
    if (shown <= 0) {
        return {-1, WindowText(kBufferEmpty)};
    }
    // With 256 bytes shown, $00ff gives address 255, while $0100 is refused with the range $0000
    // to $00ff in the message.
    if (*number >= static_cast<std::uint32_t>(shown)) {
        return {-1, WindowText(kBeyondBuffer,
                               {text, AddressEntryText(0), AddressEntryText(shown - 1)})};
    }
    return {static_cast<int>(*number), {}};
}

// All three fields are read first, but only one refusal is reported, in field order: a bad first
// address hides a bad byte. On refusal the numbers keep their defaults, so callers must test
// refusal before using them.
FillEntry ReadFillEntry(std::string_view first, std::string_view last, std::string_view value) {
    const std::optional<std::uint32_t> from = ReadNumberText(first);
    const std::optional<std::uint32_t> to = ReadNumberText(last);
    const std::optional<std::uint32_t> byte = ReadNumberText(value);
    FillEntry entry;
    if (!from) {
        entry.refusal = NotANumber(kFromField, first);
    } else if (!to) {
        entry.refusal = NotANumber(kToField, last);
    } else if (!byte) {
        entry.refusal = NotANumber(kByteField, value);
    } else if (*from >= static_cast<std::uint32_t>(kImageSize) ||
               *to >= static_cast<std::uint32_t>(kImageSize)) {
        entry.refusal =
            WindowText(kFillBeyond, {AddressEntryText(0), AddressEntryText(kImageSize - 1)});
    } else if (*from > *to) {
        entry.refusal = WindowText(kFillReversed);
    } else if (*byte > 0xFF) {
        entry.refusal = WindowText(kFillByteTooLarge);
    } else {
        entry.first = static_cast<int>(*from);
        entry.last = static_cast<int>(*to);
        entry.value = static_cast<std::uint8_t>(*byte);
    }
    return entry;
}

// A type of 2048 bytes gives $0000 to $07ff. Zero or negative sizes count as absent, and with
// neither size known the range is $0000 to $00ff.
FillDefaults FillDefaultsFor(int chosenTypeBytes, int shownBytes) {
    int size = chosenTypeBytes > 0 ? chosenTypeBytes : shownBytes;
    if (size <= 0) {
        size = kBlockSize;
    }
    return {AddressEntryText(0), AddressEntryText(size - 1), "$ff"};
}
