#include "extractor/lzh/lzh.h"

#include <cstring>

#include "extractor/lzh/code_lengths.h"

namespace lzh {

namespace {

constexpr unsigned WINDOW_MASK = WINDOW_SIZE - 1;

// A packed lookup entry: the symbol (or tree node) in the low ten bits, the code's
// length above them (0 for a node: the length is known only at the end of the walk).
constexpr int PACK_SHIFT = 10;
constexpr unsigned PACK_MASK = (1u << PACK_SHIFT) - 1;
static_assert(TREE_NODES <= static_cast<int>(PACK_MASK) + 1);

template <size_t N, size_t M>
void pack(const std::array<uint16_t, N>& table, const std::array<uint8_t, M>& length, int symbols,
          std::array<uint16_t, N>& packed) {
    for (size_t i = 0; i < N; i++) {
        const uint16_t e = table[i];
        packed[i] = e < symbols ? static_cast<uint16_t>(e | (length[e] << PACK_SHIFT)) : e;
    }
}

}  // namespace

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

// A block begins with its symbol count (0 stands for 65536) and its three codes; the
// main and distance lookups are then packed with their lengths.
bool Decoder::read_block_header() {
    block_left_ = static_cast<uint16_t>(bits_.get(16));
    if (!read_small_lengths(bits_, tables_, LENGTH_SYMBOLS, LENGTH_COUNT_BITS, 3) ||
        !read_main_lengths(bits_, tables_) ||
        !read_small_lengths(bits_, tables_, DISTANCE_SYMBOLS, DISTANCE_COUNT_BITS, -1))
        return false;
    pack(tables_.main_table, tables_.main_length, MAIN_SYMBOLS, main_packed_);
    pack(tables_.small_table, tables_.small_length, DISTANCE_SYMBOLS, distance_packed_);
    return true;
}

// The next symbol of a code from at least 16 available bits through its packed lookup
// (`table_bits` wide) and, for a code longer than that, its tree; -1 for a bad table.
template <size_t N, size_t M>
inline int next_symbol(BitReader& bits, const std::array<uint16_t, N>& packed, const CodeTables& tables,
                       const std::array<uint8_t, M>& lengths, int symbols, int table_bits) {
    const uint32_t window = bits.peek(16);
    const unsigned e = packed[window >> (16 - table_bits)];
    int symbol = static_cast<int>(e & PACK_MASK);
    int length = static_cast<int>(e >> PACK_SHIFT);
    if (symbol >= symbols) {
        symbol = walk_tree(tables, static_cast<unsigned>(symbol), symbols, window, 15 - table_bits);
        if (symbol < 0) return -1;
        length = lengths[static_cast<size_t>(symbol)];
    }
    bits.skip(length);
    return symbol;
}

inline int Decoder::decode_main_symbol(BitReader& bits) const {
    return next_symbol(bits, main_packed_, tables_, tables_.main_length, MAIN_SYMBOLS, MAIN_TABLE_BITS);
}

// The distance of a copy less one, or -1 for a bad table. Needs 28 bits available.
inline int Decoder::decode_distance(BitReader& bits) const {
    const int symbol =
        next_symbol(bits, distance_packed_, tables_, tables_.small_length, DISTANCE_SYMBOLS, SMALL_TABLE_BITS);
    if (symbol <= 1) return symbol;
    const int extra = symbol - 1;
    const int low = static_cast<int>(bits.peek(extra));
    bits.skip(extra);
    return (1 << extra) + low;
}

// The symbols are decoded with the bit reader and the block count in locals, so that
// the stores into the window (bytes, which may alias anything) do not force them out
// to memory at every byte; they are put back whenever the piece ends.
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

    BitReader bits = bits_;
    uint32_t block_left = block_left_;
    auto put_back = [&] {
        bits_ = bits;
        block_left_ = static_cast<uint16_t>(block_left);
    };
    for (;;) {
        bits.ensure(BitReader::GUARANTEED);
        if (block_left == 0) {
            put_back();
            const bool ok = read_block_header();
            bits = bits_;
            block_left = block_left_;
            if (!ok) {
                put_back();
                return stop(Status::BAD_TABLE, r);
            }
            bits.ensure(BitReader::GUARANTEED);
        }
        block_left = (block_left - 1) & 0xFFFF;
        const int symbol = decode_main_symbol(bits);
        if (symbol < 0 || bits.overrun()) {
            put_back();
            return stop(Status::BAD_TABLE, r);
        }
        if (symbol < 256) {
            window[r] = static_cast<uint8_t>(symbol);
            if (++r == n) {
                put_back();
                return Status::OK;
            }
            continue;
        }

        const int length = symbol - (256 - THRESHOLD);
        const int distance = decode_distance(bits);
        if (distance < 0 || bits.overrun()) {
            put_back();
            return stop(Status::BAD_TABLE, r);
        }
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
            if (r == n) {
                put_back();
                return Status::OK;
            }
            continue;
        }
        // A copy that wraps around the window or runs past the end of the piece.
        put_back();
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
