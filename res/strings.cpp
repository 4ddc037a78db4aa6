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
