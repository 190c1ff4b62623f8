// The -lh5- decompressor (also used for -lh4- streams): LZ77 copies from an 8 KB
// sliding window, with literals, copy lengths and copy distances coded by static
// Huffman codes that change from block to block.
//
// The decoder pulls a member's compressed bytes from an Input in large chunks and
// delivers the uncompressed bytes in pieces of at most MAX_PIECE bytes. The window is
// an 8192-byte ring into which each member's bytes go from position 0 on; it keeps its
// contents from piece to piece (a copy may reach back into the previous piece) and
// from member to member (a copy from before a member's start takes what the ring holds
// there). Internally the ring is kept unrolled in front of the bytes being decoded, so
// that no copy has to wrap around.
//
// A malformed stream never makes the decoder read or write outside its tables or its
// buffer: inconsistent code lengths, an oversized count or code length, or a zero run
// past the end of a table stop decoding with Status::BAD_TABLE. A stream that is used
// up before the member's uncompressed size is reached stops decoding with
// Status::STREAM_ENDED: what was decoded from the stream's own bits is kept, nothing is
// made up from the zero bits past its end.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "libraries/lzh/bit_reader.h"
#include "libraries/lzh/constants.h"
#include "libraries/lzh/input.h"

namespace lzh {

enum class Status { OK, BAD_TABLE, STREAM_ENDED };

// The largest piece decode() and place() deliver at once.
inline constexpr size_t MAX_PIECE = 64 * 1024;

class Decoder {
public:
    Decoder();

    // Starts a compressed member whose stream is `compressed_size` bytes of `input`.
    // Resets the bit reader, the block count and the pending copy; the window is kept.
    void start(Input& input, uint64_t compressed_size);

    // Starts a member whose bytes the caller supplies through place() (a stored one).
    void start_stored();

    // Decodes the next n uncompressed bytes (n at most MAX_PIECE) into piece().
    // After STREAM_ENDED or BAD_TABLE only the first produced() bytes are decoded ones.
    Status decode(size_t n);

    // Room for the next n bytes of a stored member (n at most MAX_PIECE), which the
    // caller fills before the next call of the decoder; they enter the window as
    // decoded bytes do.
    uint8_t* place(size_t n);

    // How many bytes the last call of decode() delivered (n unless it failed).
    size_t produced() const { return produced_; }

    // The bytes of the last piece; valid until the next call of the decoder.
    const uint8_t* piece() const { return buffer_.data() + piece_; }

    // Compressed bytes of the member that the decoder has not taken from its input.
    uint64_t unread() const { return bits_.unread(); }

private:
    void begin_member();
    uint8_t* make_room(size_t n);
    void advance(size_t n);
    bool read_block_header();
    bool take_distance(BitReader& bits, uint32_t& distance) const;
    Status stop(Status why, size_t r);

    // The window, unrolled: the WINDOW_SIZE bytes before next_ are the last ones the
    // ring took, oldest first, and ring_phase_ is where the ring's position 0 falls
    // among them (the member's bytes so far, modulo WINDOW_SIZE).
    std::vector<uint8_t> buffer_;
    size_t next_ = WINDOW_SIZE;
    size_t ring_phase_ = 0;
    size_t piece_ = WINDOW_SIZE;

    BitReader bits_;
    uint16_t block_left_ = 0;
    int pending_copy_ = 0;  // bytes of a copy still to come in the next piece
    unsigned pending_offset_ = 0;  // how far back that copy reads
    Status failed_ = Status::OK;  // once decoding has stopped, why
    size_t produced_ = 0;

    CodeTables tables_;
    // The block's main and distance lookups in the form the decoding loop reads (see
    // decoder.cpp).
    std::array<uint32_t, 1 << MAIN_TABLE_BITS> main_lookup_{};
    std::array<uint32_t, 1 << SMALL_TABLE_BITS> distance_lookup_{};
};

}  // namespace lzh
