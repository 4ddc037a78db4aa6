#include "programmer/programmer_messages.h"

#include "bus/hex_text.h"

namespace {

constexpr const char* kWarning = "Uwaga !";
constexpr const char* kBusOperation = "Operacja na IIC";
constexpr const char* kComparison = "Porównanie";

ProgrammerMessage Warning(std::string text) {
    return {std::move(text), kWarning, MessageIcon::Exclamation};
}

const char* RecordFaultText(RecordFault fault) {
    switch (fault) {
    case RecordFault::BadRecord:
        break;
    case RecordFault::BadChecksum:
        return "błędna suma kontrolna";
    case RecordFault::BeyondImage:
        return "adres poza 64 KB";
    case RecordFault::NoEndRecord:
        return "brak rekordu końca pliku";
    }
    return "błędny rekord";
}

} // namespace

std::string StoppedAtText(int address) {
    return "Adres: $" + HexText(static_cast<unsigned>(address), 4) + "H  #" +
           std::to_string(address);
}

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
    case TransferResult::Stopped:
        return load ? Warning("Odczyt przerwany przez użytkownika")
                    : Warning("Zapis przerwany przez użytkownika\n" +
                              StoppedAtText(outcome.address));
    case TransferResult::NoAnswer:
    case TransferResult::WriteCycleEndless:
        break;
    }
    if (load) {
        return Warning("Pamięć nie odpowiada - odczyt przerwany");
    }
    return Warning("Pamięć nie odpowiada - zapis przerwany\n" + StoppedAtText(outcome.address));
}

ProgrammerMessage CompareMessage(const ImageComparison& found) {
    if (found.same()) {
        return {"Zgodne", kComparison, MessageIcon::None};
    }
    return {"Różnych bajtów: " + std::to_string(found.count) + "\nPierwszy różny - " +
                StoppedAtText(found.first),
            kComparison, MessageIcon::Exclamation};
}

std::optional<ProgrammerMessage> FileMessage(const FileOutcome& outcome) {
    switch (outcome.result) {
    case FileResult::Done:
        return std::nullopt;
    case FileResult::CannotOpen:
        return Warning("Nie można otworzyć pliku\n" + outcome.path + "\n" + outcome.reason);
    case FileResult::CannotWrite:
        return Warning("Nie można zapisać pliku\n" + outcome.path + "\n" + outcome.reason);
    case FileResult::Malformed:
        return Warning("Nie można otworzyć pliku\n" + outcome.path + "\nWiersz " +
                       std::to_string(outcome.line) + ": " + RecordFaultText(outcome.fault));
    }
    return std::nullopt;
}
