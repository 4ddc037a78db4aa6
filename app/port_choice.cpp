#include "app/port_choice.h"

#include "bus/iic_line.h"
#include "bus/port_access.h"

PortChoice OpenPortChoice(const PortOpener& openPort, int base) {
    PortOpening opening = openPort ? openPort(base) : PortOpening{};
    if (!opening) {
        return {nullptr, base,
                "Nie można użyć wybranego portu drukarki.\n\n" + opening.error.message()};
    }
    return {std::move(opening.device), base, {}};
}

void CommitPortChoice(PortChoice choice) {
    AttachPortDevice(std::move(choice.device));
    portBase = choice.base;
    // The safe value reaches the port before the adapter is plugged in.
    PortOut(portBase, 0);
}

void MakeTheLine() {
    theLine = new IIC_line(portBase);
}
