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
