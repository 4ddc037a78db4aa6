// The string table: the status bar's hint texts, by command id (a popup's hint
// is filed under its first item's id minus one), and the texts of the status
// bar's mode indicators. Commands and popups without a hint have no string.

#include "owl/resource_format.h"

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
    {2009, "Informacje o aplikacji"},
    {24310, "Opuszczenie programu"},
    {24321, "Wyświetla aktualną konfigurację"}, // popup "&Edycja"
    {24322, "Ustawia nowy adres bazowy"},
    {24325, "Konfiguruje podłączone urządzenia"},
    {24354, "Funkcje na magistrali IIC"},
    {24355, "Pokazuje przebiegi SCL i SDA oraz zdarzenia na magistrali IIC"},
    {30237, "Informacje o licencji programu i niektórych opcjach"},
    {30241, "Otwiera plik z danymi dla programatora"},
    {30242, "Zapisuje zawartość bufora jako plik"},
    {30280, "Przeglądanie, edycja i porównywanie zawartości bufora"}, // popup "&Bufor"
    {30281, "Przenosi kursor do podanego adresu bufora"},
    {30282, "Wypełnia zakres adresów bufora jedną wartością"},
    {30283, "Porównuje bufor z zawartością pamięci w podstawce"},
    {30284, "Porównuje bufor z zawartością pliku"},
    // The bus monitor ("Monitor magistrali"), 31100 on.
    {31100, "Monitor magistrali"},
    {31101, "SDA stale w stanie niskim"},
    {31102, "SDA nie podąża za adapterem (odczyt 1 przy ściąganiu w dół)"},
    {31103, "Takty SCL przy zwolnionej SDA: %1, SDA zwolniona"},
    {31104, "Takty SCL przy zwolnionej SDA: %1, SDA nadal w stanie niskim"},
    {31105, "%1 (bez 9. taktu)"},
    {31106, "… pominięto %1 zdarzeń …"},
    {31107, "Nie ma jeszcze zapisu linii."},
    {31108, "Brak zapisu linii"},
    {31109, "Nie można zapisać pliku %1 (błąd %2)."},
    {31110, "Nie można zapisać pliku %1: %2."},
    {31111, "nie ma takiego folderu"},
    {31112, "brak uprawnień do zapisu"},
    {31113, "brak miejsca na dysku"},
    {31114, "to jest folder"},
    {31115, "Czas: %1"},
    {31116, "+"},
    {31117, "Powiększ (+, kółko myszy)"},
    {31118, "−"},
    {31119, "Pomniejsz (−, kółko myszy)"},
    {31120, "Całość"},
    {31121, "Śledź"},
    {31122, "Zapisz jako VCD..."},
    {31123, "Wyczyść"},
    {31124, "Zdarzenia magistrali"},
    {31125, "Zapis linii VCD (*.VCD)|*.vcd|Wszystkie pliki (*.*)|*.*|"},
    {31126, "Zapisz listę..."},
    {31127, "Lista CSV (*.CSV)|*.csv|Tekst (*.TXT)|*.txt|Wszystkie pliki (*.*)|*.*|"},
    {31128, "Transakcje"},
    {31129, "Zdarzenia"},
    {31130, "STOP bez transakcji"},
    {31131, "Tylko NAK"},
    {31132, "Adres:"},
    {31133, "wszystkie"},
    {31134, "Szukaj bajtu:"},
    {31135, "Następny"},
    {31136, "Poprzedni"},
    {31137, "Nie znaleziono bajtu %1."},
    {31138, "Znacznik A"},
    {31139, "Znacznik B"},
    {31140, "A–B: Δt %1   1/Δt %2"},
    {31141, "Pojemność %1 zdarzeń, pominięto %2"},
    {31142, "przerwa %1"},
    {31143, "Czas"},
    {31144, "Δt"},
    {31145, "Rodzaj"},
    {31146, "Adres"},
    {31147, "R/W"},
    {31148, "Dane"},
    {31149, "ACK"},
    {31150, "Znaczenie"},
    {31151, "odczyt %1 B od $%2"},
    {31152, "zapis strony $%1: %2 B"},
    {31153, "ustawienie adresu $%1"},
    {31154, "oczekiwanie na koniec zapisu: %1 prób"},
    {31155, "brak odpowiedzi"},
    {31156, "Czas;Δt;Rodzaj;Adres;R/W;Dane;ACK"},
    {31157, "stan linii nieznany"},
    {32530, "EXT|CAPS|NUM|SCRL|OVR|REC"},                // mode indicators
    {32531, "   |    |   |    |   |   "},                // the same fields, switched off
    {61440, "Changes the size of the window"},           // system menu: size
    {61456, "Moves the window to another position"},     // move
    {61472, "Reduces the window to an icon"},            // minimize
    {61488, "Enlarges the window to it maximum size"},   // maximize
    {61504, "Switches to next window"},                  // next window
    {61536, "Closes the window"},                        // close
    {61728, "Restores the window to its previous size"}, // restore
    {61744, "Opens task list"},                          // task list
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
