// The -lh5- compressor: the bytes as literals and copies of up to 256 bytes from the
// last 8 KB (found through hash chains, with one step of lazy matching: a copy is put
// off by one byte when the next position starts a longer one), in blocks of tokens
// each coded with Huffman codes made from the block's own frequencies. What it writes
// the decoder of lzh.h reads back, byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace lzh {

struct EncoderOptions {
    int max_chain = 256;  // earlier positions tried per match search
    size_t block_tokens = 16384;  // tokens per block (at most 65535)
};

std::vector<uint8_t> encode(std::span<const uint8_t> data, const EncoderOptions& options = {});

}  // namespace lzh
