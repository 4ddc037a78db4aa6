#include "tools/packet_ops.h"

#include "bus/iic_line.h"
#include "tools/address_text.h"
#include "tools/number_text.h"

std::int32_t LastByteAddress(std::int16_t eepPages) {
    return std::int32_t{eepPages} * 256 - 1;
}

std::int32_t StepAddress(std::int32_t address, AddressStep step, std::int32_t last) {
    // Computed wide, so stepping past the ends of a 32-bit number cannot overflow.
    std::int64_t a = address;
    if (step == AddressStep::Down) {
        --a;
        if (a < 0) {
            a = last;
        }
    } else {
        ++a;
        if (a > last) {
            a = 0;
        }
    }
    return static_cast<std::int32_t>(a);
}

std::string SteppedAddressText(std::string_view addressText, AddressStep step,
                               std::int16_t eepPages) {
    return std::to_string(
        StepAddress(ReadSignedDecimal(addressText), step, LastByteAddress(eepPages)));
}

std::string ReadPacketByte(IIC_line& line, const char* activeAddress,
                           std::string_view addressText) {
    std::int16_t value = 0;
    if (line.ReadEepromByte(AddressByte(activeAddress), Low16Bits(ReadSignedDecimal(addressText)),
                            value) != LINE_OK) {
        return std::string(kPacketErrorText);
    }
    return std::to_string(value);
}

std::optional<std::string> WritePacketByte(IIC_line& line, const char* activeAddress,
                                           std::string_view addressText,
                                           std::string_view valueText) {
    if (line.WriteEepromByte(AddressByte(activeAddress), Low16Bits(ReadSignedDecimal(addressText)),
                             Low16Bits(ReadSignedDecimal(valueText))) == LINE_ERROR) {
        return std::string(kPacketErrorText);
    }
    return std::nullopt;
}
