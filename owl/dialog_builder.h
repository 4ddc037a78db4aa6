// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Builds a dialog's controls from its template: one widget per template
// control, frames and icons included, in template order, as direct children
// of the dialog — which is also their tab order and the order accessibility
// clients see them in.

#include "owl/ctl_color.h"
#include "owl/dialog_units.h"
#include "owl/resource_format.h"
#include "owl/response_table.h"

#include <functional>
#include <vector>

class QWidget;

// Widget property set on list and combo boxes made with the sort style.
inline constexpr const char* kSortedProperty = "owlSorted";

struct TBuiltControl {
    int id;
    QWidget* widget;
    TCtlColor kind;
};

// Called when the user clicks a button or changes a list's selection.
using TControlNotify = std::function<void(int id, TNotification code)>;

std::vector<TBuiltControl> BuildControls(const res::DialogTemplate& dialogTemplate, QWidget* dialog,
                                         TBaseUnits units, const TControlNotify& notify);
