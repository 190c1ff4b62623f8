// CRC-16 of the archive members' data: the reflected polynomial A001h (CRC-16/ARC),
// initial value 0, no final XOR, a byte at a time through a 256-entry table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tobrin {

class Crc16 {
public:
    Crc16();   // builds the table from the polynomial
    uint16_t update(uint16_t crc, const uint8_t* data, size_t size) const;

private:
    std::array<uint16_t, 256> table_{};
};

}  // namespace tobrin
