#include "libraries/lzh/encoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <utility>

#include "libraries/lzh/block_writer.h"
#include "libraries/lzh/constants.h"
#include "libraries/lzh/match_finder.h"

namespace lzh {

namespace {

// The bytes parsed together. Each segment either joins the block being made or begins
// the next one, whichever takes fewer bits; a block's segments are parsed once more at
// the prices of its codes before it is written.
constexpr size_t SEGMENT = 8 * 1024;

// A match this long is taken as it stands: the bytes it covers are not searched or
// parsed, which keeps long runs and repeats cheap.
constexpr int ENOUGH = 64;

// Parses of a segment on its own: the first at the block's prices, each further one at
// the prices of the parse before it.
constexpr int PARSES = 2;

// What a symbol costs, in bits: the main code's symbols, and each distance symbol
// with its extra bits.
struct Prices {
    std::array<uint32_t, MAIN_SYMBOLS> main{};
    std::array<uint32_t, DISTANCE_SYMBOLS> distance{};
};

constexpr uint32_t extra_bits(int symbol) { return symbol <= 1 ? 0 : static_cast<uint32_t>(symbol - 1); }

// Before any block has been made: literals of 8 bits, copies a little dearer the longer
// and the farther they are.
Prices first_prices() {
    Prices p;
    for (int s = 0; s < 256; s++) p.main[static_cast<size_t>(s)] = 8;
    for (int s = 256; s < MAIN_SYMBOLS; s++) p.main[static_cast<size_t>(s)] = s < 256 + 14 ? 7 : 11;
    for (int s = 0; s < DISTANCE_SYMBOLS; s++) p.distance[static_cast<size_t>(s)] = 4 + extra_bits(s);
    return p;
}

// The prices of a block's codes. A symbol the code leaves out is priced as a little
// dearer than its longest code, so that a parse may still take it where it pays.
void price_code(const std::vector<uint8_t>& length, uint32_t* price, size_t symbols) {
    uint32_t longest = 0;
    for (uint8_t l : length) longest = std::max<uint32_t>(longest, l);
    // A single-symbol code takes no bits for that symbol; every other one is unknown.
    const uint32_t missing = longest == 0 ? 8 : std::min<uint32_t>(longest + 2, MAX_CODE_LENGTH);
    for (size_t s = 0; s < symbols; s++) price[s] = length[s] != 0 ? length[s] : missing;
}

Prices prices_of(const BlockCodes& codes) {
    Prices p;
    price_code(codes.main, p.main.data(), MAIN_SYMBOLS);
    if (std::all_of(codes.main.begin(), codes.main.end(), [](uint8_t l) { return l == 0; }))
        p.main[static_cast<size_t>(codes.main_single)] = 1;
    price_code(codes.distance, p.distance.data(), DISTANCE_SYMBOLS);
    if (std::all_of(codes.distance.begin(), codes.distance.end(), [](uint8_t l) { return l == 0; }))
        p.distance[static_cast<size_t>(codes.distance_single)] = 1;
    for (int s = 0; s < DISTANCE_SYMBOLS; s++) p.distance[static_cast<size_t>(s)] += extra_bits(s);
    return p;
}

// The matches of every position of a segment, found once for all its parses: for
// position i, matches[first[i]] up to matches[first[i + 1]], shortest first. A position
// covered by a long match taken whole is `covered` and starts nothing.
struct SegmentMatches {
    std::vector<Match> matches;
    std::vector<uint32_t> first;
    std::vector<bool> covered;
};

void find_segment_matches(MatchFinder& finder, size_t begin, size_t end, SegmentMatches& m) {
    const size_t n = end - begin;
    m.matches.clear();
    m.first.assign(n + 1, 0);
    m.covered.assign(n, false);
    std::vector<Match> here;
    for (size_t i = 0; i < n;) {
        m.first[i] = static_cast<uint32_t>(m.matches.size());
        const int longest = static_cast<int>(std::min<size_t>(MAX_MATCH, n - i));
        finder.find_all(begin + i, longest, ENOUGH, here);
        m.matches.insert(m.matches.end(), here.begin(), here.end());
        if (!here.empty() && here.back().length >= ENOUGH) {
            const size_t length = static_cast<size_t>(here.back().length);
            for (size_t k = 1; k < length; k++) {
                m.first[i + k] = static_cast<uint32_t>(m.matches.size());
                m.covered[i + k] = true;
                finder.skip(begin + i + k);
            }
            i += length;
        } else {
            i++;
        }
    }
    m.first[n] = static_cast<uint32_t>(m.matches.size());
}

// The cheapest tokens for the segment's bytes at the prices: each position's cheapest
// way in, from the start forwards, then the way back from the end.
void parse(std::span<const uint8_t> bytes, const SegmentMatches& m, const Prices& p,
           std::vector<Token>& out) {
    const size_t n = bytes.size();
    constexpr uint32_t NONE = std::numeric_limits<uint32_t>::max();
    std::vector<uint32_t> cost(n + 1, NONE);
    std::vector<Token> way(n + 1);
    cost[0] = 0;
    for (size_t i = 0; i < n; i++) {
        if (m.covered[i] || cost[i] == NONE) continue;
        const uint32_t here = cost[i];
        if (here + p.main[bytes[i]] < cost[i + 1]) {
            cost[i + 1] = here + p.main[bytes[i]];
            way[i + 1] = Token::literal(bytes[i]);
        }
        int length = THRESHOLD;
        for (uint32_t k = m.first[i]; k < m.first[i + 1]; k++) {
            const Match match = m.matches[k];
            const int symbol = std::bit_width(static_cast<unsigned>(match.distance - 1));
            const uint32_t base = here + p.distance[static_cast<size_t>(symbol)];
            for (; length <= match.length; length++) {
                const uint32_t total = base + p.main[static_cast<size_t>(length + 253)];
                if (total < cost[i + static_cast<size_t>(length)]) {
                    cost[i + static_cast<size_t>(length)] = total;
                    way[i + static_cast<size_t>(length)] = Token::copy(length, match.distance);
                }
            }
        }
    }
    out.clear();
    for (size_t i = n; i > 0;) {
        const Token t = way[i];
        out.push_back(t);
        i -= t.symbol < 256 ? 1 : static_cast<size_t>(t.symbol - 253);
    }
    std::reverse(out.begin(), out.end());
}

}  // namespace

std::vector<uint8_t> encode(std::span<const uint8_t> data, const EncoderOptions& options) {
    const size_t block_tokens = std::clamp<size_t>(options.block_tokens, 1, 65535);
    BitWriter out;
    MatchFinder finder(data, std::max(options.max_chain, 1));
    // The block being made: its segments with their matches, its tokens, their
    // frequencies and codes.
    std::vector<std::pair<size_t, size_t>> segments;
    std::vector<SegmentMatches> segment_matches;
    size_t in_use = 0;  // of segment_matches, kept for reuse
    std::vector<Token> block, joined, alone;
    Frequencies block_freq;
    BlockCodes block_codes;
    Prices prices = first_prices();

    // The block's segments parsed once more, all at the prices of its codes, and
    // written.
    auto flush = [&] {
        if (segments.empty()) return;
        const Prices final_prices = prices_of(block_codes);
        std::vector<Token> tokens, part;
        Frequencies freq;
        for (size_t k = 0; k < segments.size(); k++) {
            const auto [begin, end] = segments[k];
            parse(data.subspan(begin, end - begin), segment_matches[k], final_prices, part);
            tokens.insert(tokens.end(), part.begin(), part.end());
        }
        for (const Token& t : tokens) freq.add(t);
        const BlockCodes codes = codes_for(freq);
        if (block_bits(freq, codes) < block_bits(block_freq, block_codes)) {
            block = std::move(tokens);
            block_codes = codes;
        }
        prices = prices_of(block_codes);
        for (size_t at = 0; at < block.size(); at += block_tokens) {
            const size_t to = std::min(block.size(), at + block_tokens);
            if (at == 0 && to == block.size()) {
                write_block(out, block, block_codes);
                break;
            }
            const std::vector<Token> part(block.begin() + static_cast<std::ptrdiff_t>(at),
                                          block.begin() + static_cast<std::ptrdiff_t>(to));
            write_block(out, part, codes_for(part));
        }
        block.clear();
        block_freq = Frequencies{};
        segments.clear();
        in_use = 0;
    };

    for (size_t begin = 0; begin < data.size(); begin += SEGMENT) {
        const size_t end = std::min(data.size(), begin + SEGMENT);
        const std::span<const uint8_t> bytes = data.subspan(begin, end - begin);
        if (segment_matches.size() <= in_use) segment_matches.emplace_back();
        SegmentMatches& matches = segment_matches[in_use];
        find_segment_matches(finder, begin, end, matches);
        // The segment parsed at the block's prices, to join the block, and at its own,
        // to begin a new one: whichever takes fewer bits in all.
        Frequencies own;
        BlockCodes own_codes;
        parse(bytes, matches, prices, alone);
        for (int round = 0; round < PARSES; round++) {
            own = Frequencies{};
            for (const Token& t : alone) own.add(t);
            own_codes = codes_for(own);
            if (round + 1 < PARSES) parse(bytes, matches, prices_of(own_codes), alone);
        }
        if (!block.empty() && block.size() + bytes.size() <= 65535) {
            parse(bytes, matches, prices, joined);
            Frequencies together = block_freq;
            for (const Token& t : joined) together.add(t);
            const BlockCodes together_codes = codes_for(together);
            if (block_bits(together, together_codes) <=
                block_bits(block_freq, block_codes) + block_bits(own, own_codes)) {
                block.insert(block.end(), joined.begin(), joined.end());
                block_freq = together;
                block_codes = together_codes;
                prices = prices_of(block_codes);
                segments.emplace_back(begin, end);
                in_use++;
                continue;
            }
        }
        // The segment begins a new block: its matches move to the front.
        const size_t fresh = in_use;
        flush();
        std::swap(segment_matches[0], segment_matches[fresh]);
        block = alone;
        block_freq = own;
        block_codes = own_codes;
        prices = prices_of(block_codes);
        segments.emplace_back(begin, end);
        in_use = 1;
    }
    flush();
    return out.finish();
}

}  // namespace lzh
