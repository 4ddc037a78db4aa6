// The string table: the status bar's hint texts, by command id (a popup's hint
// is filed under its first item's id minus one), and the texts of the status
// bar's mode indicators. Commands and popups without a hint have no string.

#include "owl/resource_format.h"
#include "res/translatable.h"

#include <algorithm>
#include <iterator>

namespace res {
namespace {

struct StringEntry {
    int id;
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

static_assert(std::is_sorted(std::begin(kStrings), std::end(kStrings),
                             [](const StringEntry& a, const StringEntry& b) {
                                 return a.id < b.id;
                             }));

} // namespace

const char* FindString(int id) {
    const auto* entry = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                                         [](const StringEntry& e, int key) { return e.id < key; });
    if (entry != std::end(kStrings) && entry->id == id) {
        return entry->text;
    }
    return nullptr;
}

} // namespace res
