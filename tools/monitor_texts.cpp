#include "tools/monitor_texts.h"

#include "owl/resource_format.h"

#include <stdexcept>

std::string MonitorString(MonitorText id) {
    const char* text = res::FindString(static_cast<int>(id));
    if (text == nullptr) {
        throw std::logic_error("the string table lacks monitor text " +
                               std::to_string(static_cast<int>(id)));
    }
    return text;
}

std::string MonitorFormat(MonitorText id, std::initializer_list<std::string> args) {
    const std::string pattern = MonitorString(id);
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (pattern[i] == '%' && next >= '1' && next <= '9' &&
            static_cast<std::size_t>(next - '1') < args.size()) {
            out += *(args.begin() + (next - '1'));
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

std::string MonitorCountText(unsigned long long count) {
    std::string digits = std::to_string(count);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), " ");
    }
    return digits;
}
