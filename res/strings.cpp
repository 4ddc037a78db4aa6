// SPDX-License-Identifier: GPL-3.0-or-later
// The string table: the status bar's hint texts, by command id (a popup's hint
// is filed under its first item's id minus one), the texts of the status
// bar's mode indicators, and from 31000 on every other text the windows build
// in code: captions and messages of the boxes, the progress window, entries'
// refusals (res/string_ids.h names them). Commands and popups without a hint
// have no string.

#include "owl/resource_format.h"
#include "res/string_ids.h"
#include "res/translatable.h"

#include <algorithm>
#include <iterator>

namespace res {
namespace {

// Maps a numeric id to a fixed text by a binary search in one constant table. Each row pairs an id
// with its text, and the search relies on the rows standing in rising order of id, which is
// checked while compiling, so a misplaced row stops the build. The table is a compile-time
// constant: lookups need no set-up, share no changing state and may come in any order. A text is
// handed out just as it is stored, in the source language and with its placeholders unfilled, and
// an id without a row gives a null pointer.
struct StringEntry {
    // The search key. Rows go by the number's value, whether it is written as a literal or as a
    // name from res::text, so a new row belongs where its value falls and not beside the names it
    // is grouped with in the header. For example, kInOneRun (31210) is declared right after
    // kCountMismatch (31039), but its row comes after kAdapterFailed (31205). Keep ids distinct,
    // because only one row can be found for an id.
    int id;
    // Points to a string literal, so it stays valid for the whole run, and no row holds null.
    // QT_TRANSLATE_NOOP only marks the literal for translation in the context "Strings"; the text
    // here remains the source text. Some texts have a form that an edit or a translation must
    // keep: file filters are pairs of description and pattern with a bar after each part, and
    // 32531 repeats the six fields of 32530 in blanks of the same widths, 3, 4, 3, 4, 3 and 3.
    // Placeholders such as %1 have to survive as well.
    const char* text;
};

// Sorted by id.
constexpr StringEntry kStrings[] = {
    {2009, QT_TRANSLATE_NOOP("Strings", "Informacje o aplikacji")},
    {24310, QT_TRANSLATE_NOOP("Strings", "Opuszczenie programu")},
    {24321, QT_TRANSLATE_NOOP("Strings", "Wyświetla aktualną konfigurację")}, // popup "&Edycja"
    {24322, QT_TRANSLATE_NOOP("Strings", "Ustawia nowy adres bazowy")},
    {24325, QT_TRANSLATE_NOOP("Strings", "Konfiguruje podłączone urządzenia")},
    {24354, QT_TRANSLATE_NOOP("Strings", "Funkcje na magistrali IIC")},
    {24355,
     QT_TRANSLATE_NOOP("Strings", "Pokazuje przebiegi SCL i SDA oraz zdarzenia na magistrali IIC")},
    {24356, QT_TRANSLATE_NOOP("Strings", "Wybiera typ i adres pamięci oraz wykrywa typ")},
    {24360, QT_TRANSLATE_NOOP("Strings", "Zapisuje do pamięci tylko strony różne od bufora")},
    {24361, QT_TRANSLATE_NOOP("Strings", "Wypełnia pamięć w podstawce jedną wartością")},
    {24362, QT_TRANSLATE_NOOP("Strings", "Sprawdza, czy pamięć w podstawce jest wyczyszczona")},
    {24363, QT_TRANSLATE_NOOP("Strings", "Programuje kolejne pamięci wkładane do podstawki")},
    {30237, QT_TRANSLATE_NOOP("Strings", "Informacje o licencji programu i niektórych opcjach")},
    {30241, QT_TRANSLATE_NOOP("Strings", "Otwiera plik z danymi dla programatora")},
    {30242, QT_TRANSLATE_NOOP("Strings", "Zapisuje zawartość bufora jako plik")},
    {30280,
     QT_TRANSLATE_NOOP("Strings",
                       "Przeglądanie, edycja i porównywanie zawartości bufora")}, // popup "&Bufor"
    {30281, QT_TRANSLATE_NOOP("Strings", "Przenosi kursor do podanego adresu bufora")},
    {30282, QT_TRANSLATE_NOOP("Strings", "Wypełnia zakres adresów bufora jedną wartością")},
    {30283, QT_TRANSLATE_NOOP("Strings", "Porównuje bufor z zawartością pamięci w podstawce")},
    {30284, QT_TRANSLATE_NOOP("Strings", "Porównuje bufor z zawartością pliku")},
    {text::kWarningCaption, QT_TRANSLATE_NOOP("Strings", "Uwaga !")},
    {text::kInformationCaption, QT_TRANSLATE_NOOP("Strings", "Informacja")},
    {text::kBusOperationCaption, QT_TRANSLATE_NOOP("Strings", "Operacja na IIC")},
    {text::kComparisonCaption, QT_TRANSLATE_NOOP("Strings", "Porównanie")},
    {text::kLoadDone, QT_TRANSLATE_NOOP("Strings", "Ładowanie danych zakończone")},
    {text::kWriteDone, QT_TRANSLATE_NOOP("Strings", "Zapisywanie danych zakończone")},
    {text::kNoChip, QT_TRANSLATE_NOOP("Strings", "W podstawce brak pamięci")},
    {text::kBufferEmpty, QT_TRANSLATE_NOOP("Strings", "Bufor jest pusty")},
    {text::kLoadStopped, QT_TRANSLATE_NOOP("Strings", "Odczyt przerwany przez użytkownika")},
    {text::kVerifyStoppedAt,
     QT_TRANSLATE_NOOP("Strings", "Weryfikacja przerwana przez użytkownika\n%1")},
    {text::kWriteStoppedAt, QT_TRANSLATE_NOOP("Strings", "Zapis przerwany przez użytkownika\n%1")},
    {text::kVerifyFailed,
     QT_TRANSLATE_NOOP("Strings", "Weryfikacja nieudana\nRóżnych bajtów: %1\nPierwszy różny - %2")},
    {text::kNoAnswerLoad, QT_TRANSLATE_NOOP("Strings", "%1 - odczyt przerwany\n%2")},
    {text::kNoAnswerVerify, QT_TRANSLATE_NOOP("Strings", "%1 - weryfikacja przerwana\n%2")},
    {text::kNoAnswerWrite, QT_TRANSLATE_NOOP("Strings", "%1 - zapis przerwany\n%2")},
    {text::kStoppedAt, QT_TRANSLATE_NOOP("Strings", "Adres: $%1H  #%2")},
    {text::kNoPortAt, QT_TRANSLATE_NOOP("Strings", "Brak portu pod adresem %1")},
    {text::kNoAdapter,
     QT_TRANSLATE_NOOP("Strings", "Programator nie odpowiada - sprawdź jego podłączenie do portu")},
    {text::kSdaHeldLow,
     QT_TRANSLATE_NOOP("Strings", "Magistrala IIC zablokowana - linia SDA stale w stanie niskim")},
    {text::kBufferFromChip, QT_TRANSLATE_NOOP("Strings", "Zawartość bufora: odczyt z pamięci")},
    {text::kBufferFromFile, QT_TRANSLATE_NOOP("Strings", "Zawartość bufora: plik %1")},
    {text::kWriteQuestion,
     QT_TRANSLATE_NOOP("Strings", "Zapisać bufor do pamięci %1?\nLiczba bajtów: %2")},
    {text::kSame, QT_TRANSLATE_NOOP("Strings", "Zgodne")},
    {text::kDiffering, QT_TRANSLATE_NOOP("Strings", "Różnych bajtów: %1\nPierwszy różny - %2")},
    {text::kCannotOpen, QT_TRANSLATE_NOOP("Strings", "Nie można otworzyć pliku\n%1\n%2")},
    {text::kCannotWrite, QT_TRANSLATE_NOOP("Strings", "Nie można zapisać pliku\n%1\n%2")},
    {text::kMalformedFile,
     QT_TRANSLATE_NOOP("Strings", "Nie można otworzyć pliku\n%1\nWiersz %2: %3")},
    {text::kBadRecord, QT_TRANSLATE_NOOP("Strings", "błędny rekord")},
    {text::kBadChecksum, QT_TRANSLATE_NOOP("Strings", "błędna suma kontrolna")},
    {text::kBeyondImage, QT_TRANSLATE_NOOP("Strings", "adres poza 256 KB")},
    {text::kNoEndRecord, QT_TRANSLATE_NOOP("Strings", "brak rekordu końca pliku")},
    {text::kNoChipType, QT_TRANSLATE_NOOP("Strings", "*BRAK*")},
    {text::kCountMismatch,
     QT_TRANSLATE_NOOP("Strings",
                       "licznik rekordów (%1) nie zgadza się z liczbą rekordów danych (%2)")},
    {text::kStopTransfer, QT_TRANSLATE_NOOP("Strings", "Przerwij")},
    {text::kStoppingTransfer, QT_TRANSLATE_NOOP("Strings", "Przerywanie...")},
    {text::kElapsed, QT_TRANSLATE_NOOP("Strings", "Czas: %1")},
    {text::kNoBytes, QT_TRANSLATE_NOOP("Strings", "0 bajtów")},
    {text::kBytesDone, QT_TRANSLATE_NOOP("Strings", "%1 z %2 bajtów")},
    {text::kPhaseRead, QT_TRANSLATE_NOOP("Strings", "Odczyt")},
    {text::kPhaseWrite, QT_TRANSLATE_NOOP("Strings", "Zapis")},
    {text::kPhaseVerify, QT_TRANSLATE_NOOP("Strings", "Weryfikacja")},
    {text::kPhaseCompare, QT_TRANSLATE_NOOP("Strings", "Porównanie")},
    {text::kPhaseBytes, QT_TRANSLATE_NOOP("Strings", "%1: %2")},
    {text::kNotANumber,
     QT_TRANSLATE_NOOP("Strings", "%1: \"%2\" nie jest liczbą.\n"
                                  "Podaj liczbę jako $hex, 0xhex, #dziesiętnie lub dziesiętnie.")},
    {text::kAddressField, QT_TRANSLATE_NOOP("Strings", "Adres")},
    {text::kFromField, QT_TRANSLATE_NOOP("Strings", "Od adresu")},
    {text::kToField, QT_TRANSLATE_NOOP("Strings", "Do adresu")},
    {text::kByteField, QT_TRANSLATE_NOOP("Strings", "Bajt")},
    {text::kBeyondBuffer,
     QT_TRANSLATE_NOOP("Strings", "Adres %1 jest poza buforem.\nBufor ma adresy %2 .. %3.")},
    {text::kFillBeyond, QT_TRANSLATE_NOOP("Strings", "Adresy bufora sięgają od %1 do %2.")},
    {text::kFillReversed,
     QT_TRANSLATE_NOOP("Strings", "Adres początkowy jest większy od końcowego.")},
    {text::kFillByteTooLarge,
     QT_TRANSLATE_NOOP("Strings", "Bajt może mieć wartość od 0 do 255 ($ff).")},
    {text::kBufferViewName, QT_TRANSLATE_NOOP("Strings", "Bufor")},
    {text::kBufferFileFilters,
     QT_TRANSLATE_NOOP("Strings",
                       "Plik buforowy (*.EEP)|*.EEP|"
                       "Intel HEX (*.HEX;*.IHX)|*.HEX;*.IHX|"
                       "S-rekordy (*.S19;*.S28;*.S37;*.SREC;*.MOT)|*.S19;*.S28;*.S37;*.SREC;*.MOT|"
                       "Wszystkie pliki (*.*)|*.*|")},
    {text::kPortRefused,
     QT_TRANSLATE_NOOP("Strings", "Nie można użyć wybranego portu drukarki.\n\nPort %1: %2.")},
    {text::kNoSuchPort, QT_TRANSLATE_NOOP("Strings", "pod tym adresem nie ma portu równoległego")},
    {text::kNoPpdev,
     QT_TRANSLATE_NOOP("Strings", "moduł ppdev nie jest załadowany (modprobe ppdev)")},
    {text::kPortPermissionDenied,
     QT_TRANSLATE_NOOP("Strings", "brak uprawnień: użytkownik musi należeć do grupy lp (usermod "
                                  "-aG lp, potem ponowne zalogowanie)")},
    {text::kPortBusy, QT_TRANSLATE_NOOP("Strings", "port jest zajęty: trzyma go sterownik drukarki "
                                                   "lp (modprobe -r lp) lub inny program")},
    {text::kDirectIoDenied,
     QT_TRANSLATE_NOOP("Strings", "bezpośredni dostęp do portu jest niedozwolony (wymaga "
                                  "uprawnień administratora), a modułu ppdev nie ma")},
    {text::kPortsNotSupported,
     QT_TRANSLATE_NOOP("Strings", "ten komputer nie daje dostępu do portów")},
    {text::kPortOtherFailure, QT_TRANSLATE_NOOP("Strings", "nie można otworzyć portu")},
    {text::kPlugInAdapter,
     QT_TRANSLATE_NOOP("Strings", "Można teraz zainstalować programator w gnieździe LPT")},
    {text::kDelayTooLarge,
     QT_TRANSLATE_NOOP("Strings", "Opóźnienie może wynosić najwyżej %1.\n"
                                  "Większa wartość zatrzymałaby program na wiele minut.")},
    {text::kTraceCannotWrite,
     QT_TRANSLATE_NOOP("Strings", "Nie można zapisać pliku śladu\n%1\n%2")},
    {text::kSendOutOfRange,
     QT_TRANSLATE_NOOP("Strings", "Liczba %1 nie mieści się w jednym bajcie.\n"
                                  "Podaj liczbę od 0 do 255. Nic nie zostało wysłane.")},
    {text::kNegativeAddress,
     QT_TRANSLATE_NOOP("Strings", "Adres urządzenia nie może być liczbą ujemną (%1).\n"
                                  "Podaj liczbę od 0 do 255.")},
    {text::kBinaryTooLong,
     QT_TRANSLATE_NOOP("Strings",
                       "Liczba binarna może mieć najwyżej osiem cyfr i tylko cyfry 0 i 1.")},
    {text::kDecimalPoint, QT_TRANSLATE_NOOP("Strings", ",")},
    // The bus monitor ("Monitor magistrali"), 31100 on.
    {31100, QT_TRANSLATE_NOOP("Strings", "Monitor magistrali")},
    {31101, QT_TRANSLATE_NOOP("Strings", "SDA stale w stanie niskim")},
    {31102,
     QT_TRANSLATE_NOOP("Strings", "SDA nie podąża za adapterem (odczyt 1 przy ściąganiu w dół)")},
    {31103, QT_TRANSLATE_NOOP("Strings", "Takty SCL przy zwolnionej SDA: %1, SDA zwolniona")},
    {31104,
     QT_TRANSLATE_NOOP("Strings", "Takty SCL przy zwolnionej SDA: %1, SDA nadal w stanie niskim")},
    {31105, QT_TRANSLATE_NOOP("Strings", "%1 (bez 9. taktu)")},
    {31106, QT_TRANSLATE_NOOP("Strings", "… pominięto %1 zdarzeń …")},
    {31107, QT_TRANSLATE_NOOP("Strings", "Nie ma jeszcze zapisu linii.")},
    {31108, QT_TRANSLATE_NOOP("Strings", "Brak zapisu linii")},
    {31109, QT_TRANSLATE_NOOP("Strings", "Nie można zapisać pliku %1 (błąd %2).")},
    {31110, QT_TRANSLATE_NOOP("Strings", "Nie można zapisać pliku %1: %2.")},
    {31111, QT_TRANSLATE_NOOP("Strings", "nie ma takiego folderu")},
    {31112, QT_TRANSLATE_NOOP("Strings", "brak uprawnień do zapisu")},
    {31113, QT_TRANSLATE_NOOP("Strings", "brak miejsca na dysku")},
    {31114, QT_TRANSLATE_NOOP("Strings", "to jest folder")},
    {31115, QT_TRANSLATE_NOOP("Strings", "Czas: %1")},
    {31116, QT_TRANSLATE_NOOP("Strings", "+")},
    {31117, QT_TRANSLATE_NOOP("Strings", "Powiększ (+, kółko myszy)")},
    {31118, QT_TRANSLATE_NOOP("Strings", "−")},
    {31119, QT_TRANSLATE_NOOP("Strings", "Pomniejsz (−, kółko myszy)")},
    {31120, QT_TRANSLATE_NOOP("Strings", "Całość")},
    {31121, QT_TRANSLATE_NOOP("Strings", "Śledź")},
    {31122, QT_TRANSLATE_NOOP("Strings", "Zapisz jako VCD...")},
    {31123, QT_TRANSLATE_NOOP("Strings", "Wyczyść")},
    {31124, QT_TRANSLATE_NOOP("Strings", "Zdarzenia magistrali")},
    {31125,
     QT_TRANSLATE_NOOP("Strings", "Zapis linii VCD (*.VCD)|*.vcd|Wszystkie pliki (*.*)|*.*|")},
    {31126, QT_TRANSLATE_NOOP("Strings", "Zapisz listę...")},
    {31127,
     QT_TRANSLATE_NOOP("Strings",
                       "Lista CSV (*.CSV)|*.csv|Tekst (*.TXT)|*.txt|Wszystkie pliki (*.*)|*.*|")},
    {31128, QT_TRANSLATE_NOOP("Strings", "Transakcje")},
    {31129, QT_TRANSLATE_NOOP("Strings", "Zdarzenia")},
    {31130, QT_TRANSLATE_NOOP("Strings", "STOP bez transakcji")},
    {31131, QT_TRANSLATE_NOOP("Strings", "Tylko NAK")},
    {31132, QT_TRANSLATE_NOOP("Strings", "Adres:")},
    {31133, QT_TRANSLATE_NOOP("Strings", "wszystkie")},
    {31134, QT_TRANSLATE_NOOP("Strings", "Szukaj bajtu:")},
    {31135, QT_TRANSLATE_NOOP("Strings", "Następny")},
    {31136, QT_TRANSLATE_NOOP("Strings", "Poprzedni")},
    {31137, QT_TRANSLATE_NOOP("Strings", "Nie znaleziono bajtu %1.")},
    {31138, QT_TRANSLATE_NOOP("Strings", "Znacznik A")},
    {31139, QT_TRANSLATE_NOOP("Strings", "Znacznik B")},
    {31140, QT_TRANSLATE_NOOP("Strings", "A–B: Δt %1   1/Δt %2")},
    {31141, QT_TRANSLATE_NOOP("Strings", "Pojemność %1 zdarzeń, pominięto %2")},
    {31142, QT_TRANSLATE_NOOP("Strings", "przerwa %1")},
    {31143, QT_TRANSLATE_NOOP("Strings", "Czas")},
    {31144, QT_TRANSLATE_NOOP("Strings", "Δt")},
    {31145, QT_TRANSLATE_NOOP("Strings", "Rodzaj")},
    {31146, QT_TRANSLATE_NOOP("Strings", "Adres")},
    {31147, QT_TRANSLATE_NOOP("Strings", "R/W")},
    {31148, QT_TRANSLATE_NOOP("Strings", "Dane")},
    {31149, QT_TRANSLATE_NOOP("Strings", "ACK")},
    {31150, QT_TRANSLATE_NOOP("Strings", "Znaczenie")},
    {31151, QT_TRANSLATE_NOOP("Strings", "odczyt %1 B od $%2")},
    {31152, QT_TRANSLATE_NOOP("Strings", "zapis strony $%1: %2 B")},
    {31153, QT_TRANSLATE_NOOP("Strings", "ustawienie adresu $%1")},
    {31154, QT_TRANSLATE_NOOP("Strings", "oczekiwanie na koniec zapisu: %1 prób")},
    {31155, QT_TRANSLATE_NOOP("Strings", "brak odpowiedzi")},
    {31156, QT_TRANSLATE_NOOP("Strings", "Czas;Δt;Rodzaj;Adres;R/W;Dane;ACK")},
    {31157, QT_TRANSLATE_NOOP("Strings", "stan linii nieznany")},
    {31158, QT_TRANSLATE_NOOP("Strings", "odczyt %1 B")},
    {31159, QT_TRANSLATE_NOOP("Strings", "adres")},
    {31160, QT_TRANSLATE_NOOP("Strings", "dane")},
    {31161, QT_TRANSLATE_NOOP("Strings", "Pojemność %1 zdarzeń")},
    {31162,
     QT_TRANSLATE_NOOP("Strings", "Ten programator przesyła całe komunikaty I²C: nie ma przebiegów "
                                  "linii SCL i SDA.\nLista obok pokazuje jego transakcje.")},
    {text::kNoAnswer, QT_TRANSLATE_NOOP("Strings", "Pamięć nie odpowiada")},
    {text::kArbitrationLost,
     QT_TRANSLATE_NOOP("Strings", "Utracony arbitraż - na magistrali pracuje inny master")},
    {text::kBusTimeout,
     QT_TRANSLATE_NOOP("Strings", "Magistrala zablokowana - SCL lub SDA trzymane w stanie niskim")},
    {text::kAdapterGone, QT_TRANSLATE_NOOP("Strings", "Programator odłączony")},
    {text::kAdapterUnsupported,
     QT_TRANSLATE_NOOP("Strings", "Programator nie obsługuje takiej transmisji")},
    {text::kAdapterFailed, QT_TRANSLATE_NOOP("Strings", "Błąd programatora")},
    {text::kInOneRun, QT_TRANSLATE_NOOP("Strings", " w 1 zakresie: %1")},
    {text::kInRuns, QT_TRANSLATE_NOOP("Strings", " w %1 zakresach: %2")},
    {text::kBufferFromFill,
     QT_TRANSLATE_NOOP("Strings", "Zawartość bufora: wypełnienie wartością $%1")},
    {text::kLaidOver, QT_TRANSLATE_NOOP("Strings", "Nałożony plik: %1")},
    {text::kChangedByHand, QT_TRANSLATE_NOOP("Strings", "Zmieniono ręcznie %1")},
    {text::kOneByte, QT_TRANSLATE_NOOP("Strings", "%1 bajt")},
    {text::kFewBytes, QT_TRANSLATE_NOOP("Strings", "%1 bajty")},
    {text::kManyBytes, QT_TRANSLATE_NOOP("Strings", "%1 bajtów")},
    {text::kSavedWithGaps,
     QT_TRANSLATE_NOOP("Strings",
                       "Zapisano plik\n%1\nBajty bez określonej wartości (%2) zapisano jako $FF")},
    {text::kSRecords, QT_TRANSLATE_NOOP("Strings", "S-rekordy")},
    {text::kRecordFormQuestion,
     QT_TRANSLATE_NOOP("Strings", "Plik\n%1\nzawiera same poprawne rekordy (%2).\nCzytać go jako "
                                  "rekordy?\nTak - jako rekordy, Nie - jako surowe bajty")},
    {text::kFileShorter,
     QT_TRANSLATE_NOOP("Strings", "Plik jest krótszy od bufora: plik %1, bufor %2")},
    {text::kFileLonger,
     QT_TRANSLATE_NOOP("Strings", "Plik jest dłuższy od bufora: plik %1, bufor %2")},
    {text::kGuardQuestion, QT_TRANSLATE_NOOP("Strings", "%1\nKontynuować mimo to?")},
    {text::kGuardNothing, QT_TRANSLATE_NOOP("Strings", "Pod adresem %1 nic nie odpowiada.")},
    {text::kGuardMissing,
     QT_TRANSLATE_NOOP(
         "Strings",
         "Pamięć %1 pod adresem %2 odpowiada pod adresami %3, a pod %4 nic nie odpowiada.")},
    {text::kGuardMissingShown,
     QT_TRANSLATE_NOOP("Strings", "Pamięć %1 pod adresem %2 odpowiada pod adresami %3, a pod %4 "
                                  "nic nie odpowiada; magistrala pokazuje %5.")},
    {text::kGuardLarger,
     QT_TRANSLATE_NOOP("Strings",
                       "Magistrala odpowiada pod %1 adresami (%2), jak pamięć %3; typ %4 %5.")},
    {text::kGuardLargerSeparate,
     QT_TRANSLATE_NOOP("Strings", "Magistrala odpowiada pod %1 adresami (%2), jak pamięć %3; typ "
                                  "%4 %5 (chyba że to osobne pamięci).")},
    {text::kGuardProbe, QT_TRANSLATE_NOOP("Strings", "Pamięć pod adresem %1 %2.")},
    {text::kGuardProbeShown,
     QT_TRANSLATE_NOOP("Strings", "Pamięć pod adresem %1 %2, jak %3; typ %4 %5.")},
    {text::kTakesOneByte, QT_TRANSLATE_NOOP("Strings", "przyjmuje jeden bajt adresu")},
    {text::kTakesTwoBytes, QT_TRANSLATE_NOOP("Strings", "przyjmuje dwa bajty adresu")},
    {text::kNoMirror, QT_TRANSLATE_NOOP("Strings", "%1 i nie powtarza się w 64 KB")},
    {text::kMirrorsAt, QT_TRANSLATE_NOOP("Strings", "%1 i powtarza się co %2")},
    {text::kSendsOneByte, QT_TRANSLATE_NOOP("Strings", "wysłałby jej jeden bajt adresu")},
    {text::kSendsTwoBytes, QT_TRANSLATE_NOOP("Strings", "wysłałby jej dwa bajty adresu")},
    {text::kReachesOnly, QT_TRANSLATE_NOOP("Strings", "objąłby tylko pierwsze %1 z jej %2")},
    {text::kWrapsAround, QT_TRANSLATE_NOOP("Strings", "zawinąłby się w jej %1")},
    {text::kOtherBlocks,
     QT_TRANSLATE_NOOP("Strings", "szukałby jej górnej połowy pod innymi adresami")},
    {text::kNamesOr, QT_TRANSLATE_NOOP("Strings", "%1 lub %2")},
    {text::kStatusFound, QT_TRANSLATE_NOOP("Strings", "%1  (magistrala: %2)")},
    {text::kFoundUndecided, QT_TRANSLATE_NOOP("Strings", "nierozstrzygnięte")},
    {text::kFoundNoChip, QT_TRANSLATE_NOOP("Strings", "brak pamięci")},
    {text::kOtherDevices, QT_TRANSLATE_NOOP("Strings", "Inne urządzenia na magistrali: %1")},
    {text::kAdapterRefused,
     QT_TRANSLATE_NOOP("Strings", "Nie można użyć wybranego programatora.\n\n%1: %2.")},
    {text::kKernelAdapterMissing,
     QT_TRANSLATE_NOOP("Strings", "nie ma takiego adaptera: czy jest podłączony i czy moduł "
                                  "i2c-dev jest załadowany (modprobe i2c-dev)?")},
    {text::kCh341aMissing, QT_TRANSLATE_NOOP("Strings", "programator nie jest podłączony")},
    {text::kKernelAdapterForbidden,
     QT_TRANSLATE_NOOP("Strings", "brak uprawnień: użytkownik musi należeć do grupy i2c (usermod "
                                  "-aG i2c, potem ponowne zalogowanie)")},
    {text::kCh341aForbidden,
     QT_TRANSLATE_NOOP("Strings", "brak uprawnień: zainstaluj regułę udev 60-tirvesk-ch341a.rules "
                                  "(README) i podłącz programator ponownie")},
    {text::kAdapterBusy,
     QT_TRANSLATE_NOOP("Strings", "programator jest zajęty przez inny program")},
    {text::kAdapterOtherFailure, QT_TRANSLATE_NOOP("Strings", "nie można otworzyć programatora")},
    {text::kAdapterReady,
     QT_TRANSLATE_NOOP("Strings", "Można teraz zainstalować pamięć w programatorze %1")},
    {text::kBitLevelOnly,
     QT_TRANSLATE_NOOP(
         "Strings",
         "Pojedyncze warunki START i STOP, bajty i potwierdzenia są dostępne tylko w programatorze "
         "na porcie LPT. Ten programator wysyła całe komunikaty I²C: użyj operacji pakietowych.")},
    {text::kNoMessageForm,
     QT_TRANSLATE_NOOP("Strings",
                       "Ten programator wysyła tylko całe komunikaty I²C, a ta lista nie ma takiej "
                       "postaci.\nKażda część listy (na początku i po *RSTART*) zaczyna się bajtem "
                       "adresu; po adresie zapisu idą tylko bajty, po adresie odczytu (bit 0 = 1) "
                       "tylko odczyt w trybie odczytu.\nNic nie zostało wysłane.")},
    {text::kClockCaption,
     QT_TRANSLATE_NOOP("Strings",
                       "Informacje systemowe - zegar magistrali IIC w kHz (20, 100, 400, 750)")},
    {text::kBitLevelOnlyShort,
     QT_TRANSLATE_NOOP("Strings", "Ten programator: tylko operacje pakietowe (P)")},
    {text::kSeriesImage, QT_TRANSLATE_NOOP("Strings", "Bufor: %1, %2")},
    {text::kSeriesReady, QT_TRANSLATE_NOOP("Strings", "Gotowe do startu")},
    {text::kSeriesInsert, QT_TRANSLATE_NOOP("Strings", "Włóż pamięć")},
    {text::kSeriesRemove, QT_TRANSLATE_NOOP("Strings", "Wyjmij pamięć")},
    {text::kSeriesProgramming, QT_TRANSLATE_NOOP("Strings", "Programowanie...")},
    {text::kSeriesStopped, QT_TRANSLATE_NOOP("Strings", "Zatrzymane")},
    {text::kSeriesUsedUp, QT_TRANSLATE_NOOP("Strings", "Numery wyczerpane")},
    {text::kSeriesResultOk, QT_TRANSLATE_NOOP("Strings", "OK")},
    {text::kSeriesResultFailed, QT_TRANSLATE_NOOP("Strings", "BŁĄD")},
    {text::kSeriesDone, QT_TRANSLATE_NOOP("Strings", "Zaprogramowane: %1")},
    {text::kSeriesFailed, QT_TRANSLATE_NOOP("Strings", "Błędy: %1")},
    {text::kSeriesNext, QT_TRANSLATE_NOOP("Strings", "Następny numer: %1")},
    {text::kSeriesChipOk, QT_TRANSLATE_NOOP("Strings", "Nr %1: zapisano %2 w %3 s")},
    {text::kSeriesChipFailed,
     QT_TRANSLATE_NOOP("Strings", "Nr %1 odrzucony, numer przechodzi na następną pamięć:\n%2")},
    {text::kSeriesLogRefused, QT_TRANSLATE_NOOP("Strings", "Nie można otworzyć dziennika\n%1\n%2")},
    {text::kSeriesLogFailed,
     QT_TRANSLATE_NOOP("Strings", "Seria zatrzymana: dziennik nie daje się zapisać\n%1")},
    {text::kSerialFormatLe, QT_TRANSLATE_NOOP("Strings", "binarny, młodszy bajt pierwszy")},
    {text::kSerialFormatBe, QT_TRANSLATE_NOOP("Strings", "binarny, starszy bajt pierwszy")},
    {text::kSerialFormatBcd, QT_TRANSLATE_NOOP("Strings", "BCD")},
    {text::kSerialFormatDec, QT_TRANSLATE_NOOP("Strings", "cyfry dziesiętne ASCII")},
    {text::kSerialFormatHex, QT_TRANSLATE_NOOP("Strings", "cyfry szesnastkowe ASCII")},
    {text::kSerialAddressField, QT_TRANSLATE_NOOP("Strings", "Adres numeru")},
    {text::kSerialWidthField, QT_TRANSLATE_NOOP("Strings", "Bajtów numeru")},
    {text::kSerialStartField, QT_TRANSLATE_NOOP("Strings", "Pierwszy numer")},
    {text::kSerialStepField, QT_TRANSLATE_NOOP("Strings", "Krok")},
    {text::kSerialWidthRefused,
     QT_TRANSLATE_NOOP("Strings", "Numer seryjny zajmuje od 1 do %1 bajtów.")},
    {text::kSerialBeyondChip,
     QT_TRANSLATE_NOOP("Strings", "Numer seryjny wychodzi poza pamięć (%1 bajtów).")},
    {text::kSerialStartTooLarge,
     QT_TRANSLATE_NOOP("Strings", "Pierwszy numer nie mieści się w polu: największy to %1.")},
    {text::kSerialStepRefused, QT_TRANSLATE_NOOP("Strings", "Krok musi wynosić co najmniej 1.")},
    {text::kSerialOutsideImage,
     QT_TRANSLATE_NOOP("Strings", "Numer seryjny leży poza bajtami zapisywanymi z bufora.")},
    {text::kChangesPages,
     QT_TRANSLATE_NOOP(
         "Strings", "Po porównaniu z pamięcią: do zapisania %1 z %2 stron, pozostałe są zgodne.")},
    {text::kNothingToChange,
     QT_TRANSLATE_NOOP("Strings",
                       "Pamięć zawiera już dane bufora (porównano %1 stron) - nic do zapisania")},
    {text::kChangesWritten,
     QT_TRANSLATE_NOOP("Strings", "Zapisywanie zmian zakończone\nZapisane strony: %1 z %2")},
    {text::kEraseQuestion,
     QT_TRANSLATE_NOOP("Strings", "Wyczyścić pamięć %1 w zakresie %2 wartością $%3?\nDotychczasowa "
                                  "zawartość tych bajtów zostanie utracona.")},
    {text::kEraseDone, QT_TRANSLATE_NOOP("Strings", "Czyszczenie pamięci zakończone")},
    {text::kBlankYes, QT_TRANSLATE_NOOP("Strings", "Pamięć pusta\n%1 o wartości $FF")},
    {text::kBlankNo,
     QT_TRANSLATE_NOOP("Strings",
                       "Pamięć nie jest pusta\nBajtów różnych od $FF: %1\nPierwszy - %2")},
    {text::kEraseCaption, QT_TRANSLATE_NOOP("Strings", "Wyczyść pamięć")},
    {32530, QT_TRANSLATE_NOOP("Strings", "EXT|CAPS|NUM|SCRL|OVR|REC")}, // mode indicators
    {32531,
     QT_TRANSLATE_NOOP("Strings", "   |    |   |    |   |   ")}, // the same fields, switched off
    {61440, QT_TRANSLATE_NOOP("Strings", "Changes the size of the window")}, // system menu: size
    {61456, QT_TRANSLATE_NOOP("Strings", "Moves the window to another position")},   // move
    {61472, QT_TRANSLATE_NOOP("Strings", "Reduces the window to an icon")},          // minimize
    {61488, QT_TRANSLATE_NOOP("Strings", "Enlarges the window to it maximum size")}, // maximize
    {61504, QT_TRANSLATE_NOOP("Strings", "Switches to next window")},                // next window
    {61536, QT_TRANSLATE_NOOP("Strings", "Closes the window")},                      // close
    {61728, QT_TRANSLATE_NOOP("Strings", "Restores the window to its previous size")}, // restore
    {61744, QT_TRANSLATE_NOOP("Strings", "Opens task list")},                          // task list
};

// The binary search in FindString is valid only on sorted rows. With a row out of place it could
// turn the wrong way and miss an id that is in the table, and the text would be reported as absent
// with no other sign. Checking the order here turns such a slip into a build error, at no cost at
// run time. When this fails, move the new row to its place by number; don't relax the check.
static_assert(std::is_sorted(std::begin(kStrings), std::end(kStrings),
                             [](const StringEntry& a, const StringEntry& b) {
                                 // Only ids are compared; the texts play no part. The check fails
                                 // as soon as a row's id is smaller than that of the row before
                                 // it: 31039 followed by 31040 passes, while 31210 followed by
                                 // 31040 stops the build. Two neighbours with equal ids are not
                                 // out of order under this comparison, so the check does not prove
                                 // that ids are unique. It has to order rows the same way as the
                                 // comparison in FindString, or it would vouch for an order that
                                 // the search doesn't use.
                                 return a.id < b.id;
                             }));

} // namespace

// Finds the text for an id, or returns null when the table has no such row. A missing text is an
// ordinary result, since some commands and popups have no hint, so a caller has to test the
// pointer before using it as a string. For the popup whose first item is 24322, the hint's id is
// 24321 and its text is found; for the one whose first item is 30241, the id is 30240 and the
// result is null. The returned text belongs to the table and must not be freed.
const char* FindString(int id) {
    // Gives the first row whose id is not less than the one asked for, which is not yet a match:
    // 24322 lands on its own row, but 24323 lands on the row of 24325. An id below the first row,
    // such as 0 or a negative number, lands on 2009, and one above 61744 gives the end of the
    // table. The comparison takes a row and a plain number, in that order, as lower_bound calls
    // it, so no dummy row has to be built for the key.
    const auto* entry = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                                         [](const StringEntry& e, int key) { return e.id < key; });
    // The test for the end has to come first: for an id above the last row there is no row to
    // read, and the && keeps the second half from being evaluated. The equality test then turns
    // down the nearest higher row. For 30208, a menu command without a hint, the search stops at
    // 30237, and without this test the caller would get the hint of another command.
    if (entry != std::end(kStrings) && entry->id == id) {
        // Returns the stored pointer itself, without a copy. Values for %1, %2 and so on are
        // filled in by the caller's side, as is any translation, which needs the untouched source
        // text as its key.
        return entry->text;
    }
    // Reached both when the id lies beyond the last row and when it falls in a gap between rows.
    // Null keeps "no such text" distinct from a text that exists, since every row holds a real
    // string.
    return nullptr;
}

} // namespace res
