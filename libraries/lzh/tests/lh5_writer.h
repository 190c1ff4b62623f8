// Test streams for the decoder: blocks written from given tokens and code lengths
// (through the encoder's block writer), so that tests can build exactly the streams
// they need, valid or deliberately damaged, without the encoder's match finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "libraries/lzh/bit_writer.h"
#include "libraries/lzh/block_writer.h"
#include "libraries/lzh/huffman.h"

namespace lzh_test {

using lzh::BitWriter;
using lzh::BlockCodes;
using lzh::codes_for;
using lzh::Token;
using lzh::write_block;

// Code lengths (at most 16) of a Huffman code for the frequencies; a single used
// symbol gets length 0 (the single-symbol form).
inline std::vector<uint8_t> huffman_lengths(const std::vector<uint32_t>& freq) {
    return lzh::code_lengths_for(freq);
}

// Tokens for bytes: literals, and copies of earlier runs of one repeated byte.
std::vector<Token> tokens_for(const std::vector<uint8_t>& data);

// A whole stream for `data` in blocks of at most `block_size` tokens.
std::vector<uint8_t> compress(const std::vector<uint8_t>& data, size_t block_size = 4000);

}  // namespace lzh_test
