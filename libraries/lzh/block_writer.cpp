#include "libraries/lzh/block_writer.h"

#include <algorithm>
#include <cstddef>

#include "libraries/lzh/constants.h"
#include "libraries/lzh/huffman.h"

namespace lzh {

namespace {

bool all_zero(const std::vector<uint8_t>& v) {
    return std::all_of(v.begin(), v.end(), [](uint8_t x) { return x == 0; });
}

// How many lengths are written: up to the last one that is not zero.
size_t used_count(const std::vector<uint8_t>& length) {
    size_t n = length.size();
    while (n > 0 && length[n - 1] == 0) n--;
    return n;
}

int single_symbol(const std::vector<uint32_t>& freq) {
    int single = 0;
    for (size_t s = 0; s < freq.size(); s++)
        if (freq[s]) single = static_cast<int>(s);
    return single;
}

// The length code's or the distance code's lengths: a count, then each length in 3
// bits, or 7 and one 1 bit for every step above 7 and a 0 bit. After the length at
// index `special` (the length code's third) comes a 2-bit count of zero lengths that
// follow it. A code with no lengths is written as count 0 and its single symbol.
void write_small_lengths(BitWriter& out, const std::vector<uint8_t>& length, int count_bits, int special,
                         int single) {
    const size_t n = used_count(length);
    if (n == 0) {
        out.put(0, count_bits);
        out.put(static_cast<uint32_t>(single), count_bits);
        return;
    }
    out.put(static_cast<uint32_t>(n), count_bits);
    size_t i = 0;
    while (i < n) {
        const int l = length[i++];
        if (l < 7) {
            out.put(static_cast<uint32_t>(l), 3);
        } else {
            out.put(7, 3);
            for (int k = 7; k < l; k++) out.put(1, 1);
            out.put(0, 1);
        }
        if (static_cast<int>(i) == special) {
            size_t zeros = 0;
            while (zeros < 3 && i + zeros < n && length[i + zeros] == 0) zeros++;
            out.put(static_cast<uint32_t>(zeros), 2);
            i += zeros;
        }
    }
}

// The main code's lengths as length-code symbols: 0 one zero, 1 a run of 3-18 zeros
// (4 extra bits), 2 a run of 20-531 zeros (9 extra bits), 3 and up a length + 2.
struct LengthSymbol {
    int symbol;
    uint32_t extra;
    int extra_bits;
};

std::vector<LengthSymbol> main_length_symbols(const std::vector<uint8_t>& length) {
    std::vector<LengthSymbol> out;
    const size_t n = used_count(length);
    size_t i = 0;
    while (i < n) {
        if (length[i] != 0) {
            out.push_back({length[i] + 2, 0, 0});
            i++;
            continue;
        }
        size_t run = 0;
        while (i + run < n && length[i + run] == 0) run++;
        i += run;
        if (run <= 2) {
            for (size_t k = 0; k < run; k++) out.push_back({0, 0, 0});
        } else if (run <= 18) {
            out.push_back({1, static_cast<uint32_t>(run - 3), 4});
        } else if (run == 19) {
            out.push_back({0, 0, 0});
            out.push_back({1, 15, 4});
        } else {
            out.push_back({2, static_cast<uint32_t>(run - 20), 9});
        }
    }
    return out;
}

void write_main_lengths(BitWriter& out, const BlockCodes& codes) {
    if (all_zero(codes.main)) {
        // Single-symbol main code: the length code is not needed, write an empty one.
        write_small_lengths(out, std::vector<uint8_t>(LENGTH_SYMBOLS, 0), LENGTH_COUNT_BITS, 3, 0);
        out.put(0, MAIN_COUNT_BITS);
        out.put(static_cast<uint32_t>(codes.main_single), MAIN_COUNT_BITS);
        return;
    }
    const std::vector<LengthSymbol> symbols = main_length_symbols(codes.main);
    std::vector<uint32_t> freq(LENGTH_SYMBOLS, 0);
    for (const auto& s : symbols) freq[static_cast<size_t>(s.symbol)]++;
    const std::vector<uint8_t> length_code = code_lengths_for(freq);
    write_small_lengths(out, length_code, LENGTH_COUNT_BITS, 3, single_symbol(freq));
    const std::vector<uint32_t> code = canonical_codes(length_code);
    out.put(static_cast<uint32_t>(used_count(codes.main)), MAIN_COUNT_BITS);
    for (const auto& s : symbols) {
        out.put(code[static_cast<size_t>(s.symbol)], length_code[static_cast<size_t>(s.symbol)]);
        if (s.extra_bits) out.put(s.extra, s.extra_bits);
    }
}

}  // namespace

void Frequencies::add(const Token& t) {
    main[t.symbol]++;
    if (t.symbol >= 256) distance[static_cast<size_t>(distance_symbol(t.distance))]++;
}

void Frequencies::add(const Frequencies& other) {
    for (size_t s = 0; s < main.size(); s++) main[s] += other.main[s];
    for (size_t s = 0; s < distance.size(); s++) distance[s] += other.distance[s];
}

BlockCodes codes_for(const Frequencies& freq) {
    BlockCodes codes;
    codes.main = code_lengths_for(freq.main);
    codes.distance = code_lengths_for(freq.distance);
    codes.main_single = single_symbol(freq.main);
    codes.distance_single = single_symbol(freq.distance);
    return codes;
}

BlockCodes codes_for(const std::vector<Token>& tokens) {
    Frequencies freq;
    for (const Token& t : tokens) freq.add(t);
    return codes_for(freq);
}

uint64_t block_bits(const Frequencies& freq, const BlockCodes& codes) {
    BitWriter header;
    write_block(header, {}, codes);
    uint64_t bits = header.bit_count();
    for (size_t s = 0; s < freq.main.size(); s++) bits += uint64_t{freq.main[s]} * codes.main[s];
    for (size_t s = 0; s < freq.distance.size(); s++)
        bits += uint64_t{freq.distance[s]} * (codes.distance[s] + (s > 1 ? s - 1 : 0));
    return bits;
}

void write_block(BitWriter& out, const std::vector<Token>& tokens, const BlockCodes& codes, int count) {
    out.put(static_cast<uint32_t>(count >= 0 ? count : static_cast<int>(tokens.size())), 16);
    write_main_lengths(out, codes);
    write_small_lengths(out, codes.distance, DISTANCE_COUNT_BITS, -1, codes.distance_single);

    const std::vector<uint32_t> main_code = canonical_codes(codes.main);
    const std::vector<uint32_t> distance_code = canonical_codes(codes.distance);
    for (const Token& t : tokens) {
        out.put(main_code[t.symbol], codes.main[t.symbol]);
        if (t.symbol < 256) continue;
        const int p = distance_symbol(t.distance);
        out.put(distance_code[static_cast<size_t>(p)], codes.distance[static_cast<size_t>(p)]);
        if (p > 1) out.put(static_cast<uint32_t>(t.distance - 1 - (1 << (p - 1))), p - 1);
    }
}

}  // namespace lzh
