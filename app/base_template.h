// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The base-address dialog's template as this machine needs it: the
// resource's, with one more radio button per other port below its three.

#include "owl/resource_format.h"

#include <string>
#include <vector>

class BaseTemplate {
public:
    // Radio buttons of texts `extra`, ids firstId, firstId + 1, ..., follow the
    // resource's last radio button at its spacing and join its group; the
    // controls below that button and the dialog's bottom edge move down to make
    // room. Without extra texts the template is the resource's.
    BaseTemplate(const res::DialogTemplate& resource, std::vector<std::string> extra, int firstId);

    BaseTemplate(const BaseTemplate&) = delete;
    BaseTemplate& operator=(const BaseTemplate&) = delete;

    const res::DialogTemplate& dialog() const { return dialog_; }

private:
    std::vector<std::string> texts_; // the controls' texts point into these
    std::vector<res::ControlTemplate> controls_;
    res::DialogTemplate dialog_;
};
