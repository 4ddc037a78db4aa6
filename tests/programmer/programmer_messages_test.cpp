// SPDX-License-Identifier: GPL-3.0-or-later
// The texts the bus check and the write question end in, for what the
// dialog tests do not reach: other ports, other chips.

#include "programmer/programmer_messages.h"
#include "state/programmer_state.h"

#include <gtest/gtest.h>

namespace {

TEST(BusCheckMessage, NamesThePortInTheDialogsForm) {
    const struct {
        BusFinding finding;
        int base;
        const char* text; // nullptr: the transfer goes on without a word
    } rows[] = {
        {BusFinding::Idle, 0x378, nullptr},
        {BusFinding::Recovered, 0x378, nullptr},
        {BusFinding::NoPort, 0x3BC, "Brak portu pod adresem $3BCH"},
        {BusFinding::NoPort, 0xD010, "Brak portu pod adresem $D010H"},
        {BusFinding::NoAdapter, 0x278,
         "Programator nie odpowiada - sprawdź jego podłączenie do portu"},
        {BusFinding::SdaHeldLow, 0x278,
         "Magistrala IIC zablokowana - linia SDA stale w stanie niskim"},
    };
    for (const auto& row : rows) {
        const auto message = BusCheckMessage({row.finding, 0}, row.base);
        ASSERT_EQ(message.has_value(), row.text != nullptr) << row.base;
        if (message) {
            EXPECT_EQ(message->text, row.text);
            EXPECT_EQ(message->caption, "Uwaga !");
            EXPECT_EQ(message->icon, MessageIcon::Exclamation);
        }
    }
}

TEST(WriteQuestion, NamesTheChipAsTheWriteWillSeeIt) {
    ProgrammerState state;
    state.eepPages = 256; // a large type already applied
    ImageOrigin origin;
    origin.source = ImageSource::ChipLoad;
    EXPECT_EQ(WriteQuestion(state, origin, {{0, 65536}}, 0).text,
              "Zapisać bufor do pamięci 24C512?\nLiczba bajtów: 65536\n"
              "Zawartość bufora: odczyt z pamięci");
}

} // namespace
