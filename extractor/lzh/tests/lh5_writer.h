// A small -lh5- stream writer for tests and fixtures: writes blocks from given tokens
// and code lengths, so that tests can build exactly the streams they need, valid or
// deliberately damaged. It does no match finding of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lzh_test {

class BitWriter {
public:
    void put(uint32_t value, int bits);   // the low `bits` bits, most significant first
    std::vector<uint8_t> finish();        // pads the last byte with zero bits
private:
    std::vector<uint8_t> bytes_;
    uint32_t pending_ = 0;
    int count_ = 0;
};

// A literal byte (symbol < 256) or a copy (length 3..256, distance 1..8192 back).
struct Token {
    int symbol = 0;          // 0-255 literal; 256-509 copy of length symbol - 253
    int distance = 0;        // for copies: how far back the copy starts (1 = last byte)
    static Token literal(uint8_t byte) { return {byte, 0}; }
    static Token copy(int length, int distance) { return {length + 253, distance}; }
};

// Code lengths (at most 16) of a length-limited Huffman code for the frequencies;
// symbols with frequency 0 get length 0. A single used symbol gets length 0 too (it is
// then written with the single-symbol form, which takes no bits).
std::vector<uint8_t> huffman_lengths(const std::vector<uint32_t>& freq);

struct BlockCodes {
    std::vector<uint8_t> main;       // 510 lengths; all zero: single symbol `main_single`
    std::vector<uint8_t> distance;   // 14 lengths; all zero: single symbol `distance_single`
    int main_single = 0;
    int distance_single = 0;
};

// Codes that fit the tokens (Huffman lengths from their frequencies).
BlockCodes codes_for(const std::vector<Token>& tokens);

// Writes one block: its symbol count (tokens.size(), or `count` when >= 0), the three
// codes and the tokens.
void write_block(BitWriter& out, const std::vector<Token>& tokens, const BlockCodes& codes,
                 int count = -1);

// Tokens for bytes: literals, and copies of earlier runs of one repeated byte.
std::vector<Token> tokens_for(const std::vector<uint8_t>& data);

// A whole stream for `data` in blocks of at most `block_size` tokens.
std::vector<uint8_t> compress(const std::vector<uint8_t>& data, size_t block_size = 4000);

}  // namespace lzh_test
