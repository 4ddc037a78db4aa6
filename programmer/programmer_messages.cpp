#include "programmer/programmer_messages.h"

#include <cstdio>

namespace {

constexpr const char* kWarning = "Uwaga !";
constexpr const char* kBusOperation = "Operacja na IIC";

// "$01a0H  #416": the byte address in the forms the bus tools show.
std::string AddressText(int address) {
    char text[32];
    std::snprintf(text, sizeof text, "$%04xH  #%d", static_cast<unsigned>(address), address);
    return text;
}

ProgrammerMessage Warning(std::string text) {
    return {std::move(text), kWarning, MessageIcon::Exclamation};
}

} // namespace

ProgrammerMessage TransferMessage(const TransferOutcome& outcome) {
    const bool load = outcome.transfer == Transfer::Load;
    switch (outcome.result) {
    case TransferResult::Done:
        return {load ? "Ładowanie danych zakończone" : "Zapisywanie danych zakończone",
                kBusOperation, MessageIcon::None};
    case TransferResult::NoChip:
        return Warning("W podstawce brak pamięci");
    case TransferResult::BufferEmpty:
        return Warning("Bufor jest pusty");
    case TransferResult::NoAnswer:
    case TransferResult::WriteCycleEndless:
        break;
    }
    if (load) {
        return Warning("Pamięć nie odpowiada - odczyt przerwany");
    }
    return Warning("Pamięć nie odpowiada - zapis przerwany\nAdres: " +
                   AddressText(outcome.address));
}

std::optional<ProgrammerMessage> FileMessage(const FileOutcome& outcome) {
    switch (outcome.result) {
    case FileResult::Done:
        return std::nullopt;
    case FileResult::CannotOpen:
        return Warning("Nie można otworzyć pliku\n" + outcome.path + "\n" + outcome.reason);
    case FileResult::CannotWrite:
        return Warning("Nie można zapisać pliku\n" + outcome.path + "\n" + outcome.reason);
    }
    return std::nullopt;
}
