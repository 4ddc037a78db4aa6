#pragma once
// Taking the port the user picks in the base-address dialog. Two steps, so
// that the user is asked to plug the adapter in between them: first the port
// is opened (or the user is told why it cannot be), then it becomes the
// adapter's port with the safe 0 in its data register; the I2C line is made
// only once the adapter is in.

#include "app/port_opener.h"
#include "bus/port_device.h"

#include <memory>
#include <string>

// The picked port, opened; or why it cannot be used.
struct PortChoice {
    std::unique_ptr<PortDevice> device; // null when the port cannot be had
    int base = 0;
    std::string refusal; // then the message for the user, naming port and reason

    explicit operator bool() const { return device != nullptr; }
};

// Opens the port at base through openPort (without an opener the port cannot
// be had). Changes nothing of the program's port state.
PortChoice OpenPortChoice(const PortOpener& openPort, int base);

// Makes an opened choice the adapter's port: attaches its device, sets
// portBase and writes 0 to the data register.
void CommitPortChoice(PortChoice choice);

// The one I2C line on portBase; it lives until the program ends.
void MakeTheLine();
