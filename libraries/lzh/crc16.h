// CRC-16 of the archive members' data: the reflected polynomial A001h (CRC-16/ARC),
// initial value 0, no final XOR. Long inputs are folded 16 bytes at a time with the
// processor's carry-less multiply where it has one (x86-64 PCLMULQDQ); otherwise, and
// for the rest, eight bytes at a time through eight 256-entry tables (table k: a byte
// followed by k zero bytes), the rest a byte at a time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace extractor {

class Crc16 {
public:
    Crc16();  // builds the tables from the polynomial
    uint16_t update(uint16_t crc, const uint8_t* data, size_t size) const;

private:
    uint16_t update_tables(uint16_t crc, const uint8_t* data, size_t size) const;

    std::array<std::array<uint16_t, 256>, 8> table_{};
    [[maybe_unused]] bool fold_ = false;  // the carry-less multiply is there
    uint64_t k192_ = 0, k128_ = 0;  // the folding constants
};

}  // namespace extractor
