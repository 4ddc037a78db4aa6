// Menu 100 of the main window. The top-level separators split the popups into
// the six groups of the menu bar (file, edit, container, object, window, help);
// the bar shows the popups only.

#include "owl/resource_format.h"

namespace res {
namespace {

constexpr MenuItemTemplate kSeparator{nullptr, 0, MF_SEPARATOR, {}};

constexpr MenuItemTemplate kFileItems[] = {
    {"&Otwórz bufor...\t  F1", 30241, 0, {}},
    {"&Zapisz bufor... \t  F2", 30242, MF_DISABLED, {}},
    {"&Wyjście\tAlt+F4", 24310, 0, {}},
};

constexpr MenuItemTemplate kEditItems[] = {
    {"&Adres bazowy... \t F4", 24322, 0, {}},
    {"&Konfiguruj...", 24325, MF_GRAYED, {}},
};

constexpr MenuItemTemplate kOperationsItems[] = {
    {"&Magistrala IIC,,, \t F5", 24354, MF_GRAYED, {}},
    {"Mo&nitor magistrali \t F6", 24355, MF_GRAYED, {}},
};

constexpr MenuItemTemplate kBufferItems[] = {
    {"&Przejdź do adresu...\tCtrl+G", 30281, 0, {}},
    {"&Wypełnij...", 30282, 0, {}},
    {"Porównaj z &pamięcią", 30283, MF_GRAYED, {}},
    {"Porównaj z p&likiem...", 30284, 0, {}},
};

constexpr MenuItemTemplate kSystemItems[] = {
    {"&Informacje... \t F3", 30208, 0, {}},
};

constexpr MenuItemTemplate kHelpItems[] = {
    {"&Użytkowanie...", 30237, 0, {}},
    {"&O programie...", 2009, 0, {}},
};

constexpr MenuItemTemplate kMainMenu[] = {
    {"&Plik", 0, 0, kFileItems},   // file group
    kSeparator,                    //
    {"&Edycja", 0, 0, kEditItems}, // edit group
    {"&Operacje", 0, 0, kOperationsItems},
    {"&Bufor", 0, 0, kBufferItems},
    kSeparator,                      //
    {"&System", 0, 0, kSystemItems}, // container group
    kSeparator,                      // object group: empty
    kSeparator,                      // window group: empty
    kSeparator,                      //
    {"Po&moc", 0, 0, kHelpItems},    // help group
};

} // namespace

std::span<const MenuItemTemplate> FindMenu(int id) {
    if (id == 100) {
        return kMainMenu;
    }
    return {};
}

} // namespace res
