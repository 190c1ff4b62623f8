// The -lh5- decompressor (also used for -lh4- streams): LZ77 copies from an 8 KB
// sliding window, with literals, copy lengths and copy distances coded by static
// Huffman codes that change from block to block.
//
// The decoder pulls a member's compressed bytes from an Input in large chunks and
// delivers the uncompressed bytes in pieces of at most 8192 bytes into its window,
// which keeps its contents from piece to piece (a copy may reach back into the
// previous piece) and from member to member.
//
// A malformed stream never makes the decoder read or write outside its tables or the
// window: inconsistent code lengths, an oversized count or code length, or a zero run
// past the end of a table stop decoding with Status::BAD_TABLE. A stream that is used
// up before the member's uncompressed size is reached stops decoding with
// Status::STREAM_ENDED: what was decoded from the stream's own bits is kept, nothing is
// made up from the zero bits past its end.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "extractor/lzh/bit_reader.h"
#include "extractor/lzh/constants.h"
#include "extractor/lzh/input.h"

namespace lzh {

enum class Status { OK, BAD_TABLE, STREAM_ENDED };

class Decoder {
public:
    Decoder();

    // Starts a member whose compressed stream is `compressed_size` bytes of `input`.
    // Resets the bit reader, the block count and the pending copy; the window is kept.
    void start(Input& input, uint64_t compressed_size);

    // Fills window positions 0 to n - 1 (n at most WINDOW_SIZE) with the next n
    // uncompressed bytes. Every piece but the last of a member must be WINDOW_SIZE
    // bytes, so that each window position holds the byte WINDOW_SIZE positions back.
    // After STREAM_ENDED only the first produced() positions hold decoded bytes.
    Status decode(size_t n);

    // How many bytes the last call of decode() delivered (n unless it failed).
    size_t produced() const { return produced_; }

    uint8_t* window() { return window_.data(); }
    const uint8_t* window() const { return window_.data(); }

    // Compressed bytes of the member that the decoder has not taken from its input.
    uint64_t unread() const { return bits_.unread(); }

private:
    bool read_block_header();
    int decode_main_symbol(BitReader& bits) const;
    int decode_distance(BitReader& bits) const;
    Status stop(Status why, size_t r);

    BitReader bits_;
    std::array<uint8_t, WINDOW_SIZE> window_{};
    uint16_t block_left_ = 0;
    int pending_copy_ = 0;
    unsigned copy_source_ = 0;
    Status failed_ = Status::OK;   // once decoding has stopped, why
    size_t produced_ = 0;

    CodeTables tables_;
    // The block's main and distance lookups with each symbol's code length beside it.
    std::array<uint16_t, 1 << MAIN_TABLE_BITS> main_packed_{};
    std::array<uint16_t, 1 << SMALL_TABLE_BITS> distance_packed_{};
};

}  // namespace lzh
