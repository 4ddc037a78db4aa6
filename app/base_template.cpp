// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/base_template.h"

#include "res/control_styles.h"

namespace {

// The mask strips the other style bits first, so a radio button that also carries group or
// tab-stop flags is still recognised.
bool IsRadio(const res::ControlTemplate& c) {
    return c.cls == res::ControlClass::Button &&
           (c.style & res::BS_TYPEMASK) == res::BS_AUTORADIOBUTTON;
}

} // namespace

BaseTemplate::BaseTemplate(const res::DialogTemplate& resource, std::vector<std::string> extra,
                           int firstId)
    : texts_(std::move(extra)), controls_(resource.controls.begin(), resource.controls.end()),
      dialog_(resource) {
    const res::ControlTemplate* first = nullptr;
    const res::ControlTemplate* last = nullptr;
    int radios = 0;
    for (const res::ControlTemplate& c : resource.controls) {
        if (IsRadio(c)) {
            first = first == nullptr || c.y < first->y ? &c : first;
            last = last == nullptr || c.y > last->y ? &c : last;
            ++radios;
        }
    }
    // A spacing can only be measured between two radio buttons, and the test also keeps the
    // division below from dividing by zero. dialog_ then stays a plain copy of the resource.
    if (texts_.empty() || radios < 2) {
        return;
    }
    // The resource's buttons stand evenly spaced; the new ones keep the step.
    const int step = (last->y - first->y) / (radios - 1);
    const int room = step * static_cast<int>(texts_.size());
    for (res::ControlTemplate& c : controls_) {
        if (c.y > last->y) {
            c.y += room;
        }
    }
    // Wide enough for "$D010H - parport1" and a node's path.
    const int width = resource.cx - 2 * last->x;
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        controls_.push_back(res::controls::AutoRadioButton(
            firstId + static_cast<int>(i), texts_[i].c_str(), last->x,
            last->y + step * static_cast<int>(i + 1), width, last->cy));
    }
    dialog_.cy += room;
    // Assigned only after the last push_back, so the template carries both the shifted and the
    // added controls.
    dialog_.controls = controls_;
}
