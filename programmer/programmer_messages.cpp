// SPDX-License-Identifier: GPL-3.0-or-later
#include "programmer/programmer_messages.h"

#include "base/hex_text.h"
#include "bus/chip_types.h"
#include "programmer/memory_image.h"
#include "programmer/type_selection.h"
#include "state/programmer_state.h"

#include <cctype>
#include <cstdio>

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

namespace {

// "$A0", "$8000": a number as the windows show addresses.
std::string DollarHex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "$%0*X", digits, value);
    return text;
}

std::string DeviceListText(const std::vector<int>& devices) {
    std::string text;
    for (const int d : devices) {
        text += (text.empty() ? "" : " ") + DeviceByteText(d);
    }
    return text;
}

std::string AddressBytesPhrase(int bytes) {
    return bytes == 1 ? "jeden bajt adresu" : "dwa bajty adresu";
}

// What the probe's reads showed.
std::string ProbePhrase(const ProbeFinding& probe) {
    std::string text = "przyjmuje " + AddressBytesPhrase(probe.addressBytes);
    if (probe.addressBytes == 2 && probe.size == 0x10000) {
        text += " i nie powtarza się w 64 KB";
    } else if ((probe.addressBytes == 2 && probe.size > 0) || probe.size == 128) {
        text += " i powtarza się co " +
                DollarHex(static_cast<unsigned>(probe.size), probe.size > 255 ? 4 : 2);
    }
    return text;
}

// What `type` would do to a chip of `shown`.
std::string Consequence(const ChipType& type, const ChipType& shown) {
    if (type.addressBytes != shown.addressBytes) {
        return "wysłałby jej " + AddressBytesPhrase(type.addressBytes);
    }
    if (type.size() < shown.size()) {
        return "objąłby tylko pierwsze " + BytesText(type.size()) + " z jej " +
               std::to_string(shown.size());
    }
    if (type.size() > shown.size()) {
        return "zawinąłby się w jej " + BytesText(shown.size());
    }
    return "szukałby jej górnej połowy pod innymi adresami";
}

std::string ShownNames(const ChipFinding& f) {
    std::string text;
    for (std::size_t i = 0; i < f.shown.size(); ++i) {
        text += (i == 0 ? "" : " lub ") + std::string(f.shown[i]->name);
    }
    return text;
}

std::string GuardReason(const GuardVerdict& v) {
    const ChipFinding& f = v.finding;
    const std::string at = DeviceByteText(v.device);
    const std::string chosen = "typ " + std::string(v.chosen.name);
    switch (v.verdict) {
    case Verdict::Fits:
        break;
    case Verdict::NothingAnswers:
        return "Pod adresem " + at + " nic nie odpowiada.";
    case Verdict::MissingAddresses:
        return "Pamięć " + std::string(v.chosen.name) + " pod adresem " + at +
               " odpowiada pod adresami " + DeviceListText(ChipDeviceBytes(v.chosen, v.device)) +
               ", a pod " + DeviceListText(v.silent) + " nic nie odpowiada" +
               (f.shown.empty() ? "." : "; magistrala pokazuje " + ShownNames(f) + ".");
    case Verdict::LargerChip: {
        const std::vector<int> own = ChipDeviceBytes(*f.shown.front(), v.device);
        return "Magistrala odpowiada pod " + std::to_string(own.size()) + " adresami (" +
               DeviceListText(own) + "), jak pamięć " + ShownNames(f) + "; " + chosen + " " +
               Consequence(v.chosen, *f.shown.front()) +
               (f.shown.front()->addressBytes == v.chosen.addressBytes
                    ? " (chyba że to osobne pamięci)."
                    : ".");
    }
    case Verdict::ProbeDisagrees:
        return "Pamięć pod adresem " + at + " " + ProbePhrase(f.probe) +
               (f.shown.empty() ? "."
                                : ", jak " + ShownNames(f) + "; " + chosen + " " +
                                      Consequence(v.chosen, *f.shown.front()) + ".");
    }
    return {};
}

} // namespace

std::string DeviceByteText(int device) {
    return DollarHex(static_cast<unsigned>(device) & 0xFFu, 2);
}

ProgrammerMessage GuardQuestion(const GuardVerdict& verdict) {
    return Warning(GuardReason(verdict) + "\nKontynuować mimo to?");
}

std::string FindingShortText(const ChipFinding& f) {
    if (!f.probe.answered) {
        return "brak pamięci";
    }
    if (f.shown.empty()) {
        return "nieznana";
    }
    return ShownNames(f) + (f.shown.size() > 1 ? " (nierozstrzygnięte)" : "");
}

std::string ChipStatusText(const ProgrammerState& state) {
    std::string text = TypeInForceText(state);
    if (state.foundModel >= 0 && state.foundModel < static_cast<int>(kChipTypes.size())) {
        text += "  (magistrala: " +
                std::string(kChipTypes[static_cast<std::size_t>(state.foundModel)].name) + ")";
    } else if (state.foundModel == -1) {
        text += "  (magistrala: nierozstrzygnięte)";
    } else if (state.foundModel == -3) {
        text += "  (magistrala: brak pamięci)";
    }
    return text;
}
