#include "extractor/crc16.h"

namespace extractor {

namespace {
constexpr uint16_t POLYNOMIAL = 0xA001;
}

Crc16::Crc16() {
    for (unsigned i = 0; i < 256; i++) {
        uint16_t r = static_cast<uint16_t>(i);
        for (int k = 0; k < 8; k++) r = (r & 1) ? static_cast<uint16_t>((r >> 1) ^ POLYNOMIAL) : static_cast<uint16_t>(r >> 1);
        table_[0][i] = r;
    }
    for (size_t k = 1; k < table_.size(); k++)
        for (unsigned i = 0; i < 256; i++) {
            const uint16_t r = table_[k - 1][i];
            table_[k][i] = static_cast<uint16_t>((r >> 8) ^ table_[0][r & 0xFF]);
        }
}

uint16_t Crc16::update(uint16_t crc, const uint8_t* data, size_t size) const {
    size_t i = 0;
    // The CRC so far folds into the first two bytes of each eight; each byte then takes
    // the table of the bytes that follow it.
    for (; i + 8 <= size; i += 8) {
        const uint8_t* p = data + i;
        crc = static_cast<uint16_t>(table_[7][(p[0] ^ crc) & 0xFF] ^ table_[6][(p[1] ^ (crc >> 8)) & 0xFF] ^
                                    table_[5][p[2]] ^ table_[4][p[3]] ^ table_[3][p[4]] ^
                                    table_[2][p[5]] ^ table_[1][p[6]] ^ table_[0][p[7]]);
    }
    for (; i < size; i++) crc = static_cast<uint16_t>((crc >> 8) ^ table_[0][(crc ^ data[i]) & 0xFF]);
    return crc;
}

}  // namespace extractor
