#include "owl/resource_text.h"

#include "owl/resource_format.h"

#include <QCoreApplication>

namespace {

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
