#include "app/buffer_entries.h"

#include "base/hex_text.h"
#include "programmer/memory_image.h"
#include "tools/number_text.h"

#include <optional>

namespace {

constexpr const char* kForms = "Podaj liczbę jako $hex, 0xhex, #dziesiętnie lub dziesiętnie.";

std::string NotANumber(std::string_view what, std::string_view text) {
    return std::string(what) + ": \"" + std::string(text) + "\" nie jest liczbą.\n" + kForms;
}

} // namespace

std::string AddressEntryText(int address) {
    return "$" + HexText(static_cast<unsigned>(address), 4);
}

GoToEntry ReadGoToEntry(std::string_view text, int shown) {
    const std::optional<std::uint32_t> number = ReadNumberText(text);
    if (!number) {
        return {-1, NotANumber("Adres", text)};
    }
    if (shown <= 0) {
        return {-1, "Bufor jest pusty"};
    }
    if (*number >= static_cast<std::uint32_t>(shown)) {
        return {-1, "Adres " + std::string(text) + " jest poza buforem.\nBufor ma adresy " +
                        AddressEntryText(0) + " .. " + AddressEntryText(shown - 1) + "."};
    }
    return {static_cast<int>(*number), {}};
}

FillEntry ReadFillEntry(std::string_view first, std::string_view last, std::string_view value) {
    const std::optional<std::uint32_t> from = ReadNumberText(first);
    const std::optional<std::uint32_t> to = ReadNumberText(last);
    const std::optional<std::uint32_t> byte = ReadNumberText(value);
    FillEntry entry;
    if (!from) {
        entry.refusal = NotANumber("Od adresu", first);
    } else if (!to) {
        entry.refusal = NotANumber("Do adresu", last);
    } else if (!byte) {
        entry.refusal = NotANumber("Bajt", value);
    } else if (*from >= static_cast<std::uint32_t>(kImageSize) ||
               *to >= static_cast<std::uint32_t>(kImageSize)) {
        entry.refusal = "Adresy bufora sięgają od " + AddressEntryText(0) + " do " +
                        AddressEntryText(kImageSize - 1) + ".";
    } else if (*from > *to) {
        entry.refusal = "Adres początkowy jest większy od końcowego.";
    } else if (*byte > 0xFF) {
        entry.refusal = "Bajt może mieć wartość od 0 do 255 ($ff).";
    } else {
        entry.first = static_cast<int>(*from);
        entry.last = static_cast<int>(*to);
        entry.value = static_cast<std::uint8_t>(*byte);
    }
    return entry;
}

FillDefaults FillDefaultsFor(int chosenTypeBytes, int shownBytes) {
    int size = chosenTypeBytes > 0 ? chosenTypeBytes : shownBytes;
    if (size <= 0) {
        size = kBlockSize;
    }
    return {AddressEntryText(0), AddressEntryText(size - 1), "$ff"};
}
