// The -lh5- compressor: the bytes as literals and copies of up to 256 bytes from the
// last 8 KB, in blocks of tokens each coded with Huffman codes made from the block's
// own frequencies. The nearest earlier copy of every length at each position is found
// through hash chains; the tokens of each 8 KB are then the cheapest in bits at the
// prices of the codes (a shortest-path parse over the positions), and the 8 KB pieces
// are gathered into blocks as long as a shared block takes fewer bits than separate
// ones. What it writes the decoder of lzh.h reads back, byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace lzh {

struct EncoderOptions {
    int max_chain = 256;  // earlier positions tried per match search
    size_t block_tokens = 65535;  // tokens per block at most (at most 65535)
};

std::vector<uint8_t> encode(std::span<const uint8_t> data, const EncoderOptions& options = {});

}  // namespace lzh
