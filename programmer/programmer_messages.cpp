// SPDX-License-Identifier: GPL-3.0-or-later
#include "programmer/programmer_messages.h"

#include "base/hex_text.h"
#include "bus/chip_types.h"
#include "programmer/memory_image.h"
#include "state/programmer_state.h"

#include <cctype>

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

// "01F0": four digits, upper case, as the ranges of the write question.
std::string UpperHex(int value, int digits = 4) {
    std::string text = HexText(static_cast<unsigned>(value), digits);
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// The write question lists this many ranges at most.
constexpr std::size_t kRunsListed = 6;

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
                       StoppedAtText(outcome.stoppedAt));
    case TransferResult::Differs:
        return Warning(
            "Weryfikacja nieudana\nRóżnych bajtów: " + std::to_string(outcome.differences) +
            "\nPierwszy różny - " + StoppedAtText(outcome.firstDifference));
    case TransferResult::NoAnswer:
    case TransferResult::WriteCycleEndless:
        break;
    }
    const char* stopped = load                                   ? "odczyt przerwany"
                          : outcome.transfer == Transfer::Verify ? "weryfikacja przerwana"
                                                                 : "zapis przerwany";
    return Warning(AdapterFaultText(outcome.fault) + " - " + stopped + "\n" +
                   StoppedAtText(outcome.stoppedAt));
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

std::string BytesText(int count) {
    const int tens = count % 100;
    const int ones = count % 10;
    const char* word = count == 1                                           ? "bajt"
                       : ones >= 2 && ones <= 4 && (tens < 12 || tens > 14) ? "bajty"
                                                                            : "bajtów";
    return std::to_string(count) + " " + word;
}

static std::string RunText(const ByteRun& run) {
    return "$" + UpperHex(run.from) + "H-$" + UpperHex(run.end() - 1) + "H";
}

ProgrammerMessage WriteQuestion(const ProgrammerState& state, const ImageOrigin& origin,
                                const std::vector<ByteRun>& runs, int changed) {
    const int chipBytes = state.eepPages * kBlockSize;
    std::string text = std::string("Zapisać bufor do pamięci ") + ChipTypeName(state.eepPages) +
                       "?\nLiczba bajtów: " + std::to_string(BytesInRuns(runs));
    if (runs.size() != 1 || runs.front() != ByteRun{0, chipBytes}) {
        text += runs.size() == 1 ? " w 1 zakresie: "
                                 : " w " + std::to_string(runs.size()) + " zakresach: ";
        for (std::size_t i = 0; i < runs.size() && i < kRunsListed; ++i) {
            text += (i > 0 ? ", " : "") + RunText(runs[i]);
        }
        if (runs.size() > kRunsListed) {
            text += ", …";
        }
    }
    switch (origin.source) {
    case ImageSource::StartUp:
        break;
    case ImageSource::ChipLoad:
        text += "\nZawartość bufora: odczyt z pamięci";
        break;
    case ImageSource::BufferFile:
        text += "\nZawartość bufora: plik " + origin.file;
        break;
    case ImageSource::Fill:
        text += "\nZawartość bufora: wypełnienie wartością $" + UpperHex(origin.fillValue, 2);
        break;
    }
    for (const std::string& file : origin.laidOver) {
        text += "\nNałożony plik: " + file;
    }
    if (changed > 0) {
        text += "\nZmieniono ręcznie " + BytesText(changed);
    }
    return Warning(text);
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
        if (outcome.gapBytes > 0) {
            return Warning("Zapisano plik\n" + outcome.path + "\nBajty bez określonej wartości (" +
                           BytesText(outcome.gapBytes) + ") zapisano jako $FF");
        }
        return std::nullopt;
    case FileResult::Cancelled:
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

ProgrammerMessage RecordFormQuestion(const std::string& path, FileFormat form) {
    const char* name = form == FileFormat::IntelHex ? "Intel HEX" : "S-rekordy";
    return Warning("Plik\n" + path + "\nzawiera same poprawne rekordy (" + name +
                   ").\nCzytać go jako rekordy?\nTak - jako rekordy, Nie - jako surowe bajty");
}
