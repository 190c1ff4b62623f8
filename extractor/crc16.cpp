#include "extractor/crc16.h"

namespace tobrin {

namespace {
constexpr uint16_t POLYNOMIAL = 0xA001;
}

Crc16::Crc16() {
    for (unsigned i = 0; i < 256; i++) {
        uint16_t r = static_cast<uint16_t>(i);
        for (int k = 0; k < 8; k++) r = (r & 1) ? static_cast<uint16_t>((r >> 1) ^ POLYNOMIAL) : static_cast<uint16_t>(r >> 1);
        table_[i] = r;
    }
}

uint16_t Crc16::update(uint16_t crc, const uint8_t* data, size_t size) const {
    for (size_t i = 0; i < size; i++) crc = static_cast<uint16_t>((crc >> 8) ^ table_[(crc ^ data[i]) & 0xFF]);
    return crc;
}

}  // namespace tobrin
