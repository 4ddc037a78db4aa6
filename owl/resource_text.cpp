// SPDX-License-Identifier: GPL-3.0-or-later
#include "owl/resource_text.h"

#include "owl/resource_format.h"

#include <QCoreApplication>

namespace {

// Fetches resource texts through the application's translators, each kind under its own context,
// with null and empty texts cut short to an empty QString. WindowText takes its form from
// StringText and then fills in the numbered arguments.
QString Translated(const char* context, const char* text) {
    if (text == nullptr || *text == '\0') {
        return {};
    }
    return QCoreApplication::translate(context, text);
}

} // namespace

QString DialogText(const char* text) {
    return Translated(kDialogTextContext, text);
}

QString MenuText(const char* text) {
    return Translated(kMenuTextContext, text);
}

QString StringText(int id) {
    return Translated(kStringTextContext, res::FindString(id));
}

std::string WindowText(int id, std::initializer_list<std::string_view> args) {
    return WindowText(id, std::span<const std::string_view>(args.begin(), args.size()));
}

std::string WindowText(int id, std::span<const std::string_view> args) {
    const std::string form = StringText(id).toStdString();
    std::string text;
    for (std::size_t i = 0; i < form.size(); ++i) {
        // After the last character next is '\0', so a % at the very end is copied as it stands.
        const char next = i + 1 < form.size() ? form[i + 1] : '\0';
        // "%2" gives n = 1, the second argument; with only one argument the test below fails and
        // "%2" stays in the text.
        const auto n = static_cast<std::size_t>(next - '1');
        if (form[i] == '%' && next >= '1' && next <= '9' && n < args.size()) {
            text += args[n];
            ++i;
        } else {
            text += form[i];
        }
    }
    return text;
}
