#include "tools/i2c_decode.h"

#include <cstdio>

void I2cDecoder::add(const LineChange& c, std::vector<I2cEvent>& out) {
    if (!started_) {
        started_ = true;
        scl_ = c.scl;
        sda_ = c.sda;
        return;
    }
    // One change may move both lines; SCL goes first, as on the adapter.
    if (c.scl != scl_) {
        scl_ = c.scl;
        if (scl_ && inTransaction_) {
            if (bits_ == 0) {
                firstBit_ = c.at;
            }
            if (bits_ < 8) {
                value_ = (value_ << 1) | (sda_ ? 1u : 0u);
                ++bits_;
            } else {
                I2cEvent byte;
                byte.kind = I2cEvent::Byte;
                byte.at = firstBit_;
                byte.ackAt = c.at;
                byte.value = static_cast<std::uint8_t>(value_);
                byte.ack = !sda_;
                if (addressNext_) {
                    byte.role = (value_ & 1u) != 0 ? I2cEvent::AddressRead : I2cEvent::AddressWrite;
                    reading_ = byte.role == I2cEvent::AddressRead;
                    addressNext_ = false;
                } else {
                    byte.read = reading_;
                }
                out.push_back(byte);
                bits_ = 0;
                value_ = 0;
            }
        }
    }
    if (c.sda != sda_) {
        sda_ = c.sda;
        if (scl_) {
            I2cEvent condition;
            condition.at = c.at;
            if (!sda_) {
                condition.kind = inTransaction_ ? I2cEvent::RepeatedStart : I2cEvent::Start;
                inTransaction_ = true;
                addressNext_ = true;
                reading_ = false;
            } else {
                condition.kind = I2cEvent::Stop;
                inTransaction_ = false;
            }
            bits_ = 0;
            value_ = 0;
            // A STOP on an idle bus is still a STOP on the lines.
            out.push_back(condition);
        }
    }
}

std::vector<I2cEvent> I2cEventsOf(const std::vector<LineChange>& changes) {
    I2cDecoder decoder;
    std::vector<I2cEvent> out;
    for (const LineChange& c : changes) {
        decoder.add(c, out);
    }
    return out;
}

std::string I2cEventText(const I2cEvent& e) {
    switch (e.kind) {
    case I2cEvent::Start:
        return "START";
    case I2cEvent::RepeatedStart:
        return "RSTART";
    case I2cEvent::Stop:
        return "STOP";
    case I2cEvent::Byte:
        break;
    }
    return "0x" + I2cByteLabel(e) + (e.ack ? " ACK" : " NAK");
}

std::string I2cByteLabel(const I2cEvent& e) {
    const char* role = e.role == I2cEvent::AddressWrite  ? " W"
                       : e.role == I2cEvent::AddressRead ? " R"
                                                         : "";
    char text[8];
    std::snprintf(text, sizeof text, "%02X%s", e.value, role);
    return text;
}
