// Builds the lookup table of a canonical Huffman code from its code lengths.
#pragma once

#include <cstdint>
#include <span>

namespace lzh {

// Makes the lookup table for `lengths.size()` symbols (lengths 0 to 16, 0 for a symbol
// that does not occur): the entry at the first `table_bits` bits of a code gives its
// symbol, or, for a longer code, the tree node (a number >= the symbol count) from
// which the following bits lead to the symbol (bit set: `right`, clear: `left`).
// Tree nodes are taken from the symbol count upwards.
//
// Returns false ("Bad table") unless the lengths fill the code space exactly (the sum
// of 2^(16 - length) is 2^16), or when a length exceeds 16 or the tree would need more
// nodes than `left`/`right` hold; the table is then unusable.
bool make_table(std::span<const uint8_t> lengths, int table_bits, std::span<uint16_t> table,
                std::span<uint16_t> left, std::span<uint16_t> right);

}  // namespace lzh
