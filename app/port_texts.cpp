// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/port_texts.h"

#include "base/hex_text.h"
#include "owl/resource_text.h"
#include "res/string_ids.h"

#include <iterator>

namespace {

using namespace res::text;

struct CauseText {
    PortFailure why;
    int text;
};

// What each cause means for the user, and what to do about it.
constexpr CauseText kCauseTexts[] = {
    {PortFailure::NoSuchPort, kNoSuchPort},
    {PortFailure::NoPpdev, kNoPpdev},
    {PortFailure::PermissionDenied, kPortPermissionDenied},
    {PortFailure::Busy, kPortBusy},
    {PortFailure::DirectIoDenied, kDirectIoDenied},
    {PortFailure::NotSupported, kPortsNotSupported},
    {PortFailure::Other, kPortOtherFailure},
};

int CauseOf(PortFailure why) {
    for (const CauseText& c : kCauseTexts) {
        if (c.why == why) {
            return c.text;
        }
    }
    return kCauseTexts[std::size(kCauseTexts) - 1].text;
}

} // namespace

std::string PortRefusalText(const PortOpenError& error) {
    const std::string port = error.node.empty() ? PortBaseText(error.base) : error.node;
    std::string text = WindowText(kPortRefused, {port, WindowText(CauseOf(error.why))});
    if (!error.detail.empty()) {
        text += "\n" + error.detail;
    }
    return text;
}

std::string AdapterRefusalText(const std::string& adapter, AdapterRefusal why,
                               const std::string& detail) {
    const bool usb = adapter.starts_with("CH341A");
    int cause = kAdapterOtherFailure;
    switch (why) {
    case AdapterRefusal::Missing:
        cause = usb ? kCh341aMissing : kKernelAdapterMissing;
        break;
    case AdapterRefusal::Forbidden:
        cause = usb ? kCh341aForbidden : kKernelAdapterForbidden;
        break;
    case AdapterRefusal::Busy:
        cause = kAdapterBusy;
        break;
    case AdapterRefusal::None:
    case AdapterRefusal::Other:
        break;
    }
    std::string text = WindowText(kAdapterRefused, {adapter, WindowText(cause)});
    if (!detail.empty()) {
        text += "\n" + detail;
    }
    return text;
}

std::string AdapterReadyText(const std::string& identity) {
    return WindowText(kAdapterReady, {identity});
}
