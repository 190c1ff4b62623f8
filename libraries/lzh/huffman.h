// Code lengths and canonical codes of the Huffman codes an -lh5- block carries.
#pragma once

#include <cstdint>
#include <vector>

namespace lzh {

// The code lengths, at most `limit` bits, of a Huffman code for the frequencies:
// optimal when the plain Huffman code fits the limit, else the longest codes are
// shortened and the others lengthened as little as the limit needs. Symbols of
// frequency 0 get length 0; so does a single used symbol (a block codes it with the
// single-symbol form, which takes no bits).
std::vector<uint8_t> code_lengths_for(const std::vector<uint32_t>& freq, int limit = 16);

// The canonical codes of the lengths, in the order the decoder assigns them: by
// length, then by symbol.
std::vector<uint32_t> canonical_codes(const std::vector<uint8_t>& length);

}  // namespace lzh
