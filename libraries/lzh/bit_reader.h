// The decoder's bit reader: the compressed stream, most significant bit first.
//
// Bits are kept left-aligned in a 64-bit buffer that is refilled from the input eight
// bytes at a time where the chunk at hand has them (otherwise a byte at a time), so one
// refill serves a whole symbol with its distance. Outside the end of the member the
// buffer holds at most 63 bits after a refill. The reader takes
// at most the member's compressed size from the input; past the end of the member (or
// of the archive) it delivers zero bits, and counts them, so that the decoder can tell
// when a symbol took bits that the stream does not have.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "libraries/lzh/input.h"

namespace lzh {

class BitReader {
public:
    // Bits guaranteed to be available after ensure(); enough for a main symbol (16), a
    // distance code (16) and its extra bits (12).
    static constexpr int GUARANTEED = 56;

    void start(Input& input, uint64_t compressed_size) {
        input_ = &input;
        unread_ = compressed_size;
        buffer_ = 0;
        count_ = 0;
        padding_ = 0;
        next_ = end_ = nullptr;
        refill();
    }

    // Makes at least k bits (k <= GUARANTEED) available.
    void ensure(int k) {
        if (count_ < k) refill();
    }

    // The next k bits (1 <= k <= 32) without consuming them; needs ensure(k) first.
    uint32_t peek(int k) const { return static_cast<uint32_t>(buffer_ >> (64 - k)); }

    // The next k bits (0 <= k <= 32) without consuming them; needs ensure(k) first.
    uint32_t peek_up_to(int k) const { return static_cast<uint32_t>((buffer_ >> 1) >> (63 - k)); }

    // Consumes k bits (0 <= k <= available).
    void skip(int k) {
        buffer_ <<= k;
        count_ -= k;
    }

    // Reads k bits (0 <= k <= 16).
    uint32_t get(int k) {
        if (k == 0) return 0;
        ensure(k);
        uint32_t value = peek(k);
        skip(k);
        return value;
    }

    // Compressed bytes of the member not yet taken from the input (bytes already taken
    // but not yet decoded are not counted: the input has moved past them).
    uint64_t unread() const { return unread_; }

    // True once bits past the end of the member have been consumed: the stream is used
    // up and whatever was decoded from those zero bits is not part of it.
    bool overrun() const { return count_ < padding_; }

    // True when the chunk at hand holds eight more bytes: refill_word() may be used, and
    // no bit taken before the next refill lies past the end of the member.
    bool word_ready() const { return end_ - next_ >= 8; }

    // Makes at least 56 bits available from the next eight bytes; needs word_ready().
    void refill_word() {
        // As many whole bytes are taken as fit. The bits of the bytes not taken that
        // land below the valid ones are the stream's own: loading those bytes later
        // puts the same bits in the same places.
        uint64_t word;
        std::memcpy(&word, next_, 8);
        if constexpr (std::endian::native == std::endian::little) word = byte_swap(word);
        buffer_ |= word >> count_;
        next_ += (63 - count_) >> 3;
        count_ |= 56;
    }

    void refill() {
        if (word_ready()) {
            refill_word();
            return;
        }
        while (count_ < 56) {
            if (next_ == end_ && !load_chunk()) {
                // The member has ended: the rest of the stream reads as zero bits,
                // which the buffer already holds below its valid bits.
                padding_ += 64 - count_;
                count_ = 64;
                return;
            }
            buffer_ |= static_cast<uint64_t>(*next_++) << (56 - count_);
            count_ += 8;
        }
    }

private:
    static uint64_t byte_swap(uint64_t v) {
        v = ((v & 0x00FF00FF00FF00FFull) << 8) | ((v >> 8) & 0x00FF00FF00FF00FFull);
        v = ((v & 0x0000FFFF0000FFFFull) << 16) | ((v >> 16) & 0x0000FFFF0000FFFFull);
        return (v << 32) | (v >> 32);
    }

    bool load_chunk() {
        if (unread_ == 0 || input_ == nullptr) return false;
        size_t want = unread_ < CHUNK ? static_cast<size_t>(unread_) : CHUNK;
        std::span<const uint8_t> chunk = input_->next(want);
        if (chunk.empty()) {
            unread_ = 0;
            return false;
        }
        if (chunk.size() > want) chunk = chunk.first(want);
        unread_ -= chunk.size();
        next_ = chunk.data();
        end_ = next_ + chunk.size();
        return true;
    }

    static constexpr size_t CHUNK = 64 * 1024;

    Input* input_ = nullptr;
    uint64_t unread_ = 0;
    uint64_t buffer_ = 0;
    int count_ = 0;
    int padding_ = 0;  // zero bits past the member at the bottom of the buffer
    const uint8_t* next_ = nullptr;
    const uint8_t* end_ = nullptr;
};

}  // namespace lzh
