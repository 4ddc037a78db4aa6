#include "programmer/programmer_messages.h"

#include "base/hex_text.h"
#include "bus/chip_types.h"
#include "programmer/memory_image.h"
#include "state/programmer_state.h"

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
        return "adres poza 256 KB";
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

std::string AdapterFaultText(MessageFault fault) {
    switch (fault) {
    case MessageFault::None:
    case MessageFault::NoAcknowledge:
        break;
    case MessageFault::ArbitrationLost:
        return "Utracony arbitraż - na magistrali pracuje inny master";
    case MessageFault::BusTimeout:
        return "Magistrala zablokowana - SCL lub SDA trzymane w stanie niskim";
    case MessageFault::AdapterGone:
        return "Programator odłączony";
    case MessageFault::Unsupported:
        return "Programator nie obsługuje takiej transmisji";
    case MessageFault::Failed:
        return "Błąd programatora";
    }
    return "Pamięć nie odpowiada";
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
        if (load) {
            return Warning("Odczyt przerwany przez użytkownika");
        }
        return Warning(std::string(outcome.transfer == Transfer::Verify
                                       ? "Weryfikacja przerwana przez użytkownika\n"
                                       : "Zapis przerwany przez użytkownika\n") +
                       StoppedAtText(outcome.address));
    case TransferResult::Differs:
        return Warning(
            "Weryfikacja nieudana\nRóżnych bajtów: " + std::to_string(outcome.differing) +
            "\nPierwszy różny - " + StoppedAtText(outcome.address));
    case TransferResult::NoAnswer:
    case TransferResult::WriteCycleEndless:
        break;
    }
    const char* stopped = load                                   ? "odczyt przerwany"
                          : outcome.transfer == Transfer::Verify ? "weryfikacja przerwana"
                                                                 : "zapis przerwany";
    return Warning(AdapterFaultText(outcome.fault) + " - " + stopped + "\n" +
                   StoppedAtText(outcome.address));
}

std::optional<ProgrammerMessage> BusCheckMessage(const BusCheck& check, int base) {
    switch (check.finding) {
    case BusFinding::Idle:
    case BusFinding::Recovered:
        return std::nullopt;
    case BusFinding::NoPort:
        return Warning("Brak portu pod adresem " + PortBaseText(base));
    case BusFinding::NoAdapter:
        return Warning("Programator nie odpowiada - sprawdź jego podłączenie do portu");
    case BusFinding::SdaHeldLow:
        return Warning("Magistrala IIC zablokowana - linia SDA stale w stanie niskim");
    }
    return std::nullopt;
}

ProgrammerMessage WriteQuestion(const ProgrammerState& state, const ImageOrigin& origin) {
    std::string from;
    switch (origin.source) {
    case ImageSource::StartUp:
        from = "Bufor jest pusty - zawiera same zera";
        break;
    case ImageSource::ChipLoad:
        from = "Zawartość bufora: odczyt z pamięci";
        break;
    case ImageSource::BufferFile:
        from = "Zawartość bufora: plik " + origin.file;
        break;
    }
    return Warning(std::string("Zapisać bufor do pamięci ") + ChipTypeName(state.eepPages) +
                   "?\nLiczba bajtów: " + std::to_string(state.eepPages * kBlockSize) + "\n" +
                   from);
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
