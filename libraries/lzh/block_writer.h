// One block of an -lh5- stream: its symbol count, the three code tables (the length
// code, the main code's lengths coded with it, the distance code) and the tokens.
#pragma once

#include <cstdint>
#include <vector>

#include "libraries/lzh/bit_writer.h"
#include "libraries/lzh/constants.h"

namespace lzh {

// A literal byte (symbol < 256) or a copy (length 3..256, distance 1..8192 back).
struct Token {
    uint16_t symbol = 0;  // 0-255 literal; 256-509 copy of length symbol - 253
    uint16_t distance = 0;  // for copies: how far back the copy starts (1 = last byte)
    static Token literal(uint8_t byte) { return {byte, 0}; }
    static Token copy(int length, int distance) {
        return {static_cast<uint16_t>(length + 253), static_cast<uint16_t>(distance)};
    }
};

// The distance-code symbol of a copy distance: the bit length of distance - 1.
inline int distance_symbol(int distance) {
    int p = 0;
    for (unsigned d = static_cast<unsigned>(distance - 1); d > 0; d >>= 1) p++;
    return p;
}

struct BlockCodes {
    std::vector<uint8_t> main;  // 510 lengths; all zero: single symbol `main_single`
    std::vector<uint8_t> distance;  // 14 lengths; all zero: single symbol `distance_single`
    int main_single = 0;
    int distance_single = 0;
};

// The codes that fit the tokens: Huffman lengths (at most 16 bits) from their
// frequencies.
BlockCodes codes_for(const std::vector<Token>& tokens);

// How often each main symbol and each distance symbol occurs in some tokens.
struct Frequencies {
    std::vector<uint32_t> main = std::vector<uint32_t>(MAIN_SYMBOLS, 0);
    std::vector<uint32_t> distance = std::vector<uint32_t>(DISTANCE_SYMBOLS, 0);
    void add(const Token& t);
    void add(const Frequencies& other);
};

// The codes that fit the frequencies, as codes_for() makes them.
BlockCodes codes_for(const Frequencies& freq);

// The bits of a block of tokens with these frequencies written with `codes`: its
// count, its code tables and its tokens.
uint64_t block_bits(const Frequencies& freq, const BlockCodes& codes);

// Writes one block: its symbol count (tokens.size(), or `count` when >= 0, so that a
// test can write a wrong one), the three codes and the tokens.
void write_block(BitWriter& out, const std::vector<Token>& tokens, const BlockCodes& codes, int count = -1);

}  // namespace lzh
