#include "extractor/lzh/lzh.h"

#include <cstring>

#include "extractor/lzh/code_lengths.h"

namespace lzh {

namespace {
constexpr unsigned WINDOW_MASK = WINDOW_SIZE - 1;
}

Decoder::Decoder() = default;

void Decoder::start(Input& input, uint64_t compressed_size) {
    bits_.start(input, compressed_size);
    block_left_ = 0;
    pending_copy_ = 0;
    copy_source_ = 0;
    failed_ = Status::OK;
    produced_ = 0;
}

// Ends decoding of the member after r bytes of the piece. Bits taken from past the end
// of the stream mean the stream ran out, whatever the tables made of them.
Status Decoder::stop(Status why, size_t r) {
    failed_ = bits_.overrun() ? Status::STREAM_ENDED : why;
    produced_ = r;
    return failed_;
}

// A block begins with its symbol count (0 stands for 65536) and its three codes.
bool Decoder::read_block_header() {
    block_left_ = static_cast<uint16_t>(bits_.get(16));
    return read_small_lengths(bits_, tables_, LENGTH_SYMBOLS, LENGTH_COUNT_BITS, 3) &&
           read_main_lengths(bits_, tables_) &&
           read_small_lengths(bits_, tables_, DISTANCE_SYMBOLS, DISTANCE_COUNT_BITS, -1);
}

// The next main symbol, or -1 for a bad table. Needs ensure(16) unless a block starts.
inline int Decoder::decode_main_symbol() {
    if (block_left_ == 0) {
        if (!read_block_header()) return -1;
        bits_.ensure(BitReader::GUARANTEED);
    }
    block_left_--;
    const uint32_t window = bits_.peek(16);
    int symbol = tables_.main_table[window >> (16 - MAIN_TABLE_BITS)];
    if (symbol >= MAIN_SYMBOLS) {
        symbol = walk_tree(tables_, static_cast<unsigned>(symbol), MAIN_SYMBOLS, window,
                           15 - MAIN_TABLE_BITS);
        if (symbol < 0) return -1;
    }
    bits_.skip(tables_.main_length[static_cast<size_t>(symbol)]);
    return symbol;
}

// The distance of a copy less one, or -1 for a bad table. Needs 28 bits available.
inline int Decoder::decode_distance() {
    const uint32_t window = bits_.peek(16);
    int symbol = tables_.small_table[window >> (16 - SMALL_TABLE_BITS)];
    if (symbol >= DISTANCE_SYMBOLS) {
        symbol = walk_tree(tables_, static_cast<unsigned>(symbol), DISTANCE_SYMBOLS, window,
                           15 - SMALL_TABLE_BITS);
        if (symbol < 0) return -1;
    }
    bits_.skip(tables_.small_length[static_cast<size_t>(symbol)]);
    if (symbol <= 1) return symbol;
    const int extra = symbol - 1;
    const int low = static_cast<int>(bits_.peek(extra));
    bits_.skip(extra);
    return (1 << extra) + low;
}

Status Decoder::decode(size_t n) {
    produced_ = 0;
    if (failed_ != Status::OK) return failed_;
    if (n > WINDOW_SIZE) n = WINDOW_SIZE;
    uint8_t* const window = window_.data();
    size_t r = 0;
    produced_ = n;
    if (n == 0) return Status::OK;

    // The rest of a copy that ran past the end of the previous piece.
    while (pending_copy_ > 0) {
        pending_copy_--;
        window[r] = window[copy_source_];
        copy_source_ = (copy_source_ + 1) & WINDOW_MASK;
        if (++r == n) return Status::OK;
    }

    for (;;) {
        bits_.ensure(BitReader::GUARANTEED);
        const int symbol = decode_main_symbol();
        if (symbol < 0 || bits_.overrun()) return stop(Status::BAD_TABLE, r);
        if (symbol < 256) {
            window[r] = static_cast<uint8_t>(symbol);
            if (++r == n) return Status::OK;
            continue;
        }

        const int length = symbol - (256 - THRESHOLD);
        const int distance = decode_distance();
        if (distance < 0 || bits_.overrun()) return stop(Status::BAD_TABLE, r);
        unsigned source = (static_cast<unsigned>(r) - static_cast<unsigned>(distance) - 1) &
                          WINDOW_MASK;
        const size_t len = static_cast<size_t>(length);
        if (len <= n - r && source + len <= WINDOW_SIZE) {
            // The whole copy lies inside the window and the piece. Copying forwards
            // byte by byte repeats the bytes just written when source and destination
            // overlap, as the format requires.
            uint8_t* to = window + r;
            const uint8_t* from = window + source;
            if (source + len <= r || source >= r + len) {
                std::memcpy(to, from, len);
            } else {
                for (size_t i = 0; i < len; i++) to[i] = from[i];
            }
            r += len;
            if (r == n) return Status::OK;
            continue;
        }
        // A copy that wraps around the window or runs past the end of the piece.
        pending_copy_ = length;
        copy_source_ = source;
        while (pending_copy_ > 0) {
            pending_copy_--;
            window[r] = window[copy_source_];
            copy_source_ = (copy_source_ + 1) & WINDOW_MASK;
            if (++r == n) return Status::OK;
        }
    }
}

}  // namespace lzh
