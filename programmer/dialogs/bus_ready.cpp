// SPDX-License-Identifier: GPL-3.0-or-later
#include "programmer/dialogs/bus_ready.h"

#include "bus/bus_check.h"
#include "bus/chosen_bus.h"
#include "bus/message_bus.h"
#include "bus/port_access.h"
#include "programmer/dialogs/show_message.h"

// With an adapter set, only its own lines are checked and portBase plays no part; otherwise the
// port at portBase is checked. Either way an empty message means ready, and no box appears.
bool BusReady(TWindow* owner) {
    if (theAdapter != nullptr) {
        if (const auto message = LinesMessage(theAdapter->checkLines())) {
            ShowMessage(owner, *message);
            return false;
        }
        return true;
    }
    const BusCheck check = CheckBus(portBase);
    if (const auto message = BusCheckMessage(check, portBase)) {
        ShowMessage(owner, *message);
        return false;
    }
    return true;
}
