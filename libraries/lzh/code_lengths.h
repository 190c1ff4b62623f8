// Readers of a block's code lengths, which come before the block's symbols.
#pragma once

#include "libraries/lzh/bit_reader.h"
#include "libraries/lzh/constants.h"

namespace lzh {

// The lengths of a small code (the length code: 19 symbols, 5-bit count, a run of
// zeros after the third length; or the distance code: 14 symbols, 4-bit count, no
// run): each length in 3 bits, a 7 followed by one more for each 1 bit, and the
// lookup table made from them. A count of 0 is followed by the code's single symbol,
// which then takes no bits at all. No special index: pass special = -1.
bool read_small_lengths(BitReader& bits, CodeTables& tables, int symbols, int count_bits, int special);

// The main code's lengths, themselves coded with the length code; the symbols 0 to 2
// of the length code are runs of zero lengths. Then the main lookup table.
bool read_main_lengths(BitReader& bits, CodeTables& tables);

// Follows the tree of a code longer than the lookup width: `node` from the table,
// `bits16` the next 16 bits of the stream, `first_bit` the bit after the lookup width.
// Returns the symbol, or -1 when the walk runs out of bits (only a damaged table).
inline int walk_tree(const CodeTables& tables, unsigned node, int symbols, uint32_t bits16, int first_bit) {
    for (int bit = first_bit; node >= static_cast<unsigned>(symbols); bit--) {
        if (bit < 0) return -1;
        node = (bits16 >> bit) & 1 ? tables.right[node] : tables.left[node];
    }
    return static_cast<int>(node);
}

}  // namespace lzh
