#include "libraries/lzh/lzh.h"

#include <algorithm>
#include <cstring>

#include "libraries/lzh/code_lengths.h"

namespace lzh {

namespace {

constexpr size_t WINDOW = WINDOW_SIZE;

// Bytes after a piece that the decoding loop may write without keeping them: the
// second literal of a pair and the end of a copy made 16 bytes at a time.
constexpr size_t SLACK = 64;

// The decoding loop takes symbols without checking for the end of the piece while at
// least this much of the piece is left: two literals and the longest copy.
constexpr size_t FAST_ROOM = 2 + MAX_MATCH;

// A lookup entry, 32 bits: what the first bits of the stream decode to.
//   bits 0-5    the bits that the whole entry takes (both codes of a pair; a distance
//               code with its extra bits); 0 for a node
//   bits 6-10   main code: the bits of its first code; distance code: the extra bits
//   bits 11-12  main code: how many literals the entry holds (0 for a copy or a node)
//   bit 13      NODE: the code is longer than the lookup, the tree has the rest
//   bits 16-31  main code: one literal (0-255), or two (the second in bits 24-31), or a
//               copy symbol (256-509); distance code: the distance less one that the
//               code stands for before its extra bits; with NODE, the tree node
constexpr uint32_t ALL_MASK = 63;
constexpr int FIRST_SHIFT = 6;
constexpr uint32_t FIRST_MASK = 31;
constexpr int COUNT_SHIFT = 11;
constexpr uint32_t NODE = 1u << 13;
constexpr int VALUE_SHIFT = 16;
static_assert(TREE_NODES <= 0xFFFF);

constexpr uint32_t main_entry(uint32_t value, uint32_t all, uint32_t first, uint32_t literals) {
    return value << VALUE_SHIFT | literals << COUNT_SHIFT | first << FIRST_SHIFT | all;
}

// How many literals a main entry holds: 1 or 2, and more than 2 for a node.
constexpr uint32_t literals_of(uint32_t e) { return (e >> COUNT_SHIFT) & 7; }

// The main lookup from the block's table and code lengths. An entry whose literal
// leaves room in the lookup's bits for the whole code of a second literal holds both,
// so that runs of literals take one lookup for two.
//
// A code of length L fills a run of 2^(12 - L) entries, and entry k of the run has k
// as the bits after the code; so what may follow a literal depends only on L and k,
// and is worked out once per length for all the literals of that length.
void build_main_lookup(const CodeTables& t, std::array<uint32_t, 1 << MAIN_TABLE_BITS>& lookup) {
    constexpr uint32_t BITS = MAIN_TABLE_BITS;
    constexpr uint32_t SIZE = 1u << BITS;
    // For each length L, the second halves of its 2^(12 - L) entries, from
    // follow[2^13 - 2^(13 - L)] on, and whether they are made yet.
    std::array<uint32_t, 2 * SIZE> follow;
    std::array<bool, BITS + 1> made{};
    for (uint32_t i = 0; i < SIZE;) {
        const uint32_t symbol = t.main_table[i];
        if (symbol >= static_cast<uint32_t>(MAIN_SYMBOLS)) {
            lookup[i++] = symbol << VALUE_SHIFT | NODE;
            continue;
        }
        const uint32_t length = t.main_length[symbol];
        const uint32_t run = 1u << (BITS - length);
        uint32_t* const entries = lookup.data() + i;
        i += run;
        if (symbol >= 256) {
            std::fill_n(entries, run, main_entry(symbol, length, length, 0));
            continue;
        }
        uint32_t* const after = follow.data() + (2 * SIZE - (2 * SIZE >> length));
        if (!made[length]) {
            made[length] = true;
            for (uint32_t k = 0; k < run; k++) {
                // The entry of the bits after the code, with zeros below them: its
                // symbol is the next one whenever its code lies within the known bits.
                const uint32_t second = t.main_table[k << length];
                const uint32_t both = second < 256 ? length + t.main_length[second] : BITS + 1;
                after[k] = both <= BITS ? main_entry(second << 8, both, 0, 2) : main_entry(0, length, 0, 1);
            }
        }
        const uint32_t first = main_entry(symbol, 0, length, 0);
        for (uint32_t k = 0; k < run; k++) entries[k] = first | after[k];
    }
}

// The distance, less one, of distance symbol s before its s - 1 extra bits.
constexpr uint32_t distance_base(uint32_t s) { return s <= 1 ? s : 1u << (s - 1); }
constexpr uint32_t extra_bits(uint32_t s) { return s <= 1 ? 0 : s - 1; }

void build_distance_lookup(const CodeTables& t, std::array<uint32_t, 1 << SMALL_TABLE_BITS>& lookup) {
    for (uint32_t i = 0; i < lookup.size(); i++) {
        const uint32_t symbol = t.small_table[i];
        lookup[i] = symbol >= static_cast<uint32_t>(DISTANCE_SYMBOLS)
                        ? symbol << VALUE_SHIFT | NODE
                        : distance_base(symbol) << VALUE_SHIFT | extra_bits(symbol) << FIRST_SHIFT |
                              (t.small_length[symbol] + extra_bits(symbol));
    }
}

// Stores the literal or the two literals of a main entry (two bytes either way: the
// second of a single literal is overwritten by what follows it).
inline void put_literals(uint8_t* to, uint32_t e) {
    to[0] = static_cast<uint8_t>(e >> VALUE_SHIFT);
    to[1] = static_cast<uint8_t>(e >> (VALUE_SHIFT + 8));
}

// Copies `length` bytes from `offset` bytes back, forwards, so that a copy that
// overlaps its own output repeats the bytes it has just written, as the format
// requires. Writes up to 15 bytes past the copy, whose values do not matter.
inline void copy_match(uint8_t* to, unsigned offset, unsigned length) {
    const uint8_t* from = to - offset;
    uint8_t* const end = to + length;
    if (offset >= 16) {
        do {
            std::memcpy(to, from, 16);
            to += 16;
            from += 16;
        } while (to < end);
    } else if (offset == 1) {
        std::memset(to, to[-1], length);
    } else if (offset >= 8) {
        do {
            std::memcpy(to, from, 8);
            to += 8;
            from += 8;
        } while (to < end);
    } else {
        while (to < end) *to++ = *from++;
    }
}

}  // namespace

Decoder::Decoder() : buffer_(WINDOW + MAX_PIECE + SLACK) {}

// Puts the window's bytes in ring order at the buffer's start, so that the member's
// bytes, which go into the ring from its position 0, follow them in the buffer.
void Decoder::begin_member() {
    uint8_t* const b = buffer_.data();
    if (next_ != WINDOW) {
        std::memmove(b, b + next_ - WINDOW, WINDOW);
        next_ = WINDOW;
    }
    if (ring_phase_ != 0) std::rotate(b, b + WINDOW - ring_phase_, b + WINDOW);
    ring_phase_ = 0;
    piece_ = next_;
    pending_copy_ = 0;
    produced_ = 0;
}

void Decoder::start(Input& input, uint64_t compressed_size) {
    begin_member();
    bits_.start(input, compressed_size);
    block_left_ = 0;
    failed_ = Status::OK;
}

void Decoder::start_stored() {
    begin_member();
    bits_ = BitReader{};  // no stream: decode() finds it ended
    block_left_ = 0;
    failed_ = Status::OK;
}

// Where the next piece of n bytes goes; the window's bytes move to the buffer's start
// when the piece would not fit after them.
uint8_t* Decoder::make_room(size_t n) {
    if (next_ + n + SLACK > buffer_.size()) {
        std::memmove(buffer_.data(), buffer_.data() + next_ - WINDOW, WINDOW);
        next_ = WINDOW;
    }
    piece_ = next_;
    return buffer_.data() + next_;
}

// The piece's first n bytes join the window.
void Decoder::advance(size_t n) {
    next_ += n;
    ring_phase_ = (ring_phase_ + n) & (WINDOW - 1);
}

uint8_t* Decoder::place(size_t n) {
    if (n > MAX_PIECE) return nullptr;
    uint8_t* const room = make_room(n);
    advance(n);
    return room;
}

// Ends decoding of the member after r bytes of the piece. Bits taken from past the end
// of the stream mean the stream ran out, whatever the tables made of them.
Status Decoder::stop(Status why, size_t r) {
    failed_ = bits_.overrun() ? Status::STREAM_ENDED : why;
    produced_ = r;
    advance(r);
    return failed_;
}

// A block begins with its symbol count (0 stands for 65536) and its three codes; the
// main and distance lookups are then built from the codes.
bool Decoder::read_block_header() {
    block_left_ = static_cast<uint16_t>(bits_.get(16));
    if (!read_small_lengths(bits_, tables_, LENGTH_SYMBOLS, LENGTH_COUNT_BITS, 3) ||
        !read_main_lengths(bits_, tables_) ||
        !read_small_lengths(bits_, tables_, DISTANCE_SYMBOLS, DISTANCE_COUNT_BITS, -1))
        return false;
    build_main_lookup(tables_, main_lookup_);
    build_distance_lookup(tables_, distance_lookup_);
    return true;
}

// Takes a copy's distance code and extra bits (at most 28 bits, which must be
// available): the distance less one, or false for a bad table.
inline bool Decoder::take_distance(BitReader& bits, uint32_t& distance) const {
    const uint32_t d = distance_lookup_[bits.peek(SMALL_TABLE_BITS)];
    if (!(d & NODE)) [[likely]] {
        // The code and its extra bits at once: the extra bits are the last ones.
        const int all = static_cast<int>(d & ALL_MASK);
        const uint32_t extra = (d >> FIRST_SHIFT) & FIRST_MASK;
        distance = (d >> VALUE_SHIFT) + (bits.peek_up_to(all) & ((1u << extra) - 1));
        bits.skip(all);
        return true;
    }
    const int s =
        walk_tree(tables_, d >> VALUE_SHIFT, DISTANCE_SYMBOLS, bits.peek(16), 15 - SMALL_TABLE_BITS);
    if (s < 0) return false;
    bits.skip(tables_.small_length[static_cast<size_t>(s)]);
    const int extra = static_cast<int>(extra_bits(static_cast<uint32_t>(s)));
    distance = distance_base(static_cast<uint32_t>(s)) + bits.peek_up_to(extra);
    bits.skip(extra);
    return true;
}

// Two loops share the work. The fast one runs while no symbol can reach the end of
// the piece, of the block or of the member's stream (so no check for them is needed
// between its symbols): it takes literal pairs and copies whole. The careful one takes
// one symbol at a time with every check, near those ends and for codes longer than the
// lookup. The bit reader and the block count are locals, so that the stores into the
// output (bytes, which may alias anything) do not force them out to memory; they are
// put back whenever the piece ends.
Status Decoder::decode(size_t n) {
    produced_ = 0;
    if (failed_ != Status::OK) return failed_;
    if (n > MAX_PIECE) n = MAX_PIECE;
    uint8_t* const out = make_room(n);
    size_t r = 0;

    // The rest of a copy that ran past the end of the previous piece.
    for (; pending_copy_ > 0 && r < n; pending_copy_--, r++) out[r] = *(out + r - pending_offset_);

    BitReader bits = bits_;
    uint32_t block_left = block_left_;
    auto put_back = [&] {
        bits_ = bits;
        block_left_ = static_cast<uint16_t>(block_left);
    };
    while (r < n) {
        while (block_left >= 4 && n - r >= FAST_ROOM && bits.word_ready()) {
            // One refill serves an entry of literals and then any one symbol.
            bits.refill_word();
            uint32_t e = main_lookup_[bits.peek(MAIN_TABLE_BITS)];
            if (const uint32_t literals = literals_of(e); literals - 1 < 2) {
                put_literals(out + r, e);
                r += literals;
                block_left -= literals;
                bits.skip(static_cast<int>(e & ALL_MASK));
                e = main_lookup_[bits.peek(MAIN_TABLE_BITS)];
                if (const uint32_t more = literals_of(e); more - 1 < 2) {
                    put_literals(out + r, e);
                    r += more;
                    block_left -= more;
                    bits.skip(static_cast<int>(e & ALL_MASK));
                    continue;
                }
            }
            // A code longer than the lookup goes to the careful loop.
            if (e & NODE) break;
            // A copy, whole within the piece.
            bits.skip(static_cast<int>(e & ALL_MASK));
            block_left--;
            uint32_t distance;
            if (!take_distance(bits, distance)) {
                put_back();
                return stop(Status::BAD_TABLE, r);
            }
            const unsigned length = (e >> VALUE_SHIFT) - (256 - THRESHOLD);
            copy_match(out + r, distance + 1, length);
            r += length;
        }
        if (r == n) break;

        // One symbol with every check.
        bits.ensure(BitReader::GUARANTEED);
        if (block_left == 0) {
            put_back();
            const bool ok = read_block_header();
            bits = bits_;
            block_left = block_left_;
            if (!ok) return stop(Status::BAD_TABLE, r);
            bits.ensure(BitReader::GUARANTEED);
        }
        block_left = (block_left - 1) & 0xFFFF;
        const uint32_t e = main_lookup_[bits.peek(MAIN_TABLE_BITS)];
        int symbol;
        if (e & NODE) {
            symbol = walk_tree(tables_, e >> VALUE_SHIFT, MAIN_SYMBOLS, bits.peek(16), 15 - MAIN_TABLE_BITS);
            if (symbol < 0) {
                put_back();
                return stop(Status::BAD_TABLE, r);
            }
            bits.skip(tables_.main_length[static_cast<size_t>(symbol)]);
        } else {
            symbol = static_cast<int>(literals_of(e) != 0 ? (e >> VALUE_SHIFT) & 0xFF : e >> VALUE_SHIFT);
            bits.skip(static_cast<int>((e >> FIRST_SHIFT) & FIRST_MASK));
        }
        if (bits.overrun()) {
            put_back();
            return stop(Status::BAD_TABLE, r);
        }
        if (symbol < 256) {
            out[r++] = static_cast<uint8_t>(symbol);
            continue;
        }

        uint32_t distance;
        if (!take_distance(bits, distance)) {
            put_back();
            return stop(Status::BAD_TABLE, r);
        }
        if (bits.overrun()) {
            put_back();
            return stop(Status::BAD_TABLE, r);
        }
        // A copy that runs past the end of the piece continues in the next one.
        const unsigned offset = distance + 1;
        const size_t length = static_cast<size_t>(symbol - (256 - THRESHOLD));
        const size_t now = std::min(length, n - r);
        for (size_t i = 0; i < now; i++, r++) out[r] = *(out + r - offset);
        if (now < length) {
            pending_copy_ = static_cast<int>(length - now);
            pending_offset_ = offset;
        }
    }
    put_back();
    produced_ = n;
    advance(n);
    return Status::OK;
}

}  // namespace lzh
