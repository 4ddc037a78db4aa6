#include "bus/iic_line.h"

#include "bus/byte_bits.h"
#include "bus/chip_address.h"
#include "bus/port_access.h"
#include "state/programmer_state.h"

void IIC_line::out(std::int16_t value) {
    PortOut(port_, value);
}

bool IIC_line::sdaLow() {
    return (PortIn(port_ + 1) & kStatusSdaLow) != 0;
}

IIC_line::IIC_line(int port) : port_(port) {
    out(kSclLowSdaHigh);
    out(kSclLowSdaLow);
    out(kSclHighSdaLow);
    out(kSclHighSdaHigh); // SDA rises while SCL is high: STOP, bus idle
}

void IIC_line::Start() {
    out(kSclHighSdaLow); // SDA falls while SCL is high: START
    out(kSclLowSdaLow);
}

void IIC_line::RepeatedStart() {
    out(kSclLowSdaHigh);
    out(kSclHighSdaHigh);
    out(kSclHighSdaLow); // START while SCL is high
    out(kSclLowSdaLow);
}

void IIC_line::Ack() {
    out(kSclLowSdaLow);
    out(kSclHighSdaLow);
    out(kSclLowSdaLow);
}

void IIC_line::Stop() {
    out(kSclLowSdaLow);
    out(kSclHighSdaLow);
    out(kSclHighSdaHigh); // SDA rises while SCL is high: STOP
}

std::int16_t IIC_line::WriteByte(std::int16_t value) {
    const ByteBits bits(static_cast<std::int16_t>(value & 0xFF));
    for (int i = 0; i < 8; ++i) {
        if (bits[i] != 0) {
            out(kSclLowSdaHigh);
            out(kSclHighSdaHigh);
            out(kSclLowSdaHigh);
        } else {
            out(kSclLowSdaLow);
            out(kSclHighSdaLow);
            out(kSclLowSdaLow);
        }
    }
    // Acknowledge clock: SDA released, SCL held high while the slave answers.
    out(kSclLowSdaHigh);
    out(kSclHighSdaHigh);
    const std::int64_t limit = programmerState.busDelay;
    std::int16_t result = LINE_ERROR;
    for (std::int64_t k = 1;; ++k) {
        const bool acknowledged = sdaLow();
        if (k > limit) {
            break;
        }
        if (acknowledged) {
            result = LINE_OK;
            break;
        }
    }
    out(kSclLowSdaHigh);
    return result;
}

std::int16_t IIC_line::ReadByte(std::int16_t& value) {
    out(kSclLowSdaHigh);
    int byte = 0;
    for (int bit = 0; bit < 8; ++bit) {
        out(kSclHighSdaHigh);
        byte = (byte << 1) | (sdaLow() ? 0 : 1);
        out(kSclLowSdaHigh);
    }
    value = static_cast<std::int16_t>(byte);
    return LINE_OK;
}

std::int16_t IIC_line::writeAddress(std::int16_t address) {
    // The device byte is the caller's, block bits and all: only the address
    // bytes of the rule are sent here.
    const ChipAddress to =
        ChipAddressOf(programmerState.eepPages, 0, static_cast<std::uint16_t>(address));
    for (int i = 0; i < to.count; ++i) {
        if (WriteByte(to.bytes[static_cast<std::size_t>(i)]) == LINE_ERROR) {
            return LINE_ERROR;
        }
    }
    return LINE_OK;
}

std::int16_t IIC_line::WriteEepromByte(std::int16_t device, std::int16_t address,
                                       std::int16_t data) {
    Start();
    if (WriteByte(device) == LINE_ERROR || writeAddress(address) == LINE_ERROR ||
        WriteByte(data) == LINE_ERROR) {
        return LINE_ERROR;
    }
    Stop();
    return LINE_OK;
}

std::int16_t IIC_line::ReadEepromByte(std::int16_t device, std::int16_t address,
                                      std::int16_t& value) {
    Start();
    if (WriteByte(device) == LINE_ERROR || writeAddress(address) == LINE_ERROR) {
        return LINE_ERROR;
    }
    RepeatedStart();
    if (WriteByte(static_cast<std::int16_t>(device + 1)) == LINE_ERROR) {
        return LINE_ERROR;
    }
    std::int16_t read = 0;
    const std::int16_t result = ReadByte(read);
    Stop();
    value = read;
    return result;
}
