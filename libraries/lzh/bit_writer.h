// The compressed bits of an -lh5- stream, most significant first, as the decoder's bit
// reader takes them.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace lzh {

class BitWriter {
public:
    // Appends the low `bits` bits of `value` (at most 32), most significant first.
    void put(uint32_t value, int bits) {
        if (bits <= 0) return;
        const uint64_t masked = bits >= 32 ? value : value & ((uint32_t{1} << bits) - 1);
        pending_ = (pending_ << bits) | masked;
        count_ += bits;
        while (count_ >= 8) {
            count_ -= 8;
            bytes_.push_back(static_cast<uint8_t>(pending_ >> count_));
        }
    }
    // Bits written so far.
    uint64_t bit_count() const { return bytes_.size() * 8 + static_cast<uint64_t>(count_); }
    // The stream, its last byte padded with zero bits.
    std::vector<uint8_t> finish() {
        if (count_ > 0) put(0, 8 - count_);
        return std::move(bytes_);
    }

private:
    std::vector<uint8_t> bytes_;
    uint64_t pending_ = 0;  // the last count_ bits are not yet in bytes_
    int count_ = 0;
};

}  // namespace lzh
