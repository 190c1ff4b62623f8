#include "extractor/lzh/tests/lh5_writer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <queue>
#include <stdexcept>

namespace lzh_test {

void BitWriter::put(uint32_t value, int bits) {
    for (int i = bits - 1; i >= 0; i--) {
        pending_ = (pending_ << 1) | ((value >> i) & 1);
        if (++count_ == 8) {
            bytes_.push_back(static_cast<uint8_t>(pending_));
            pending_ = 0;
            count_ = 0;
        }
    }
}

std::vector<uint8_t> BitWriter::finish() {
    if (count_ > 0) put(0, 8 - count_);
    return bytes_;
}

std::vector<uint8_t> huffman_lengths(const std::vector<uint32_t>& freq) {
    const size_t n = freq.size();
    std::vector<uint8_t> length(n, 0);
    // Nodes 0..n-1 are symbols; parents follow.
    std::vector<int> parent(n, -1);
    using Item = std::pair<uint64_t, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> heap;
    for (size_t i = 0; i < n; i++)
        if (freq[i] > 0) heap.push({freq[i], static_cast<int>(i)});
    if (heap.size() < 2) return length;
    while (heap.size() > 1) {
        Item a = heap.top();
        heap.pop();
        Item b = heap.top();
        heap.pop();
        int node = static_cast<int>(parent.size());
        parent.push_back(-1);
        parent[static_cast<size_t>(a.second)] = node;
        parent[static_cast<size_t>(b.second)] = node;
        heap.push({a.first + b.first, node});
    }
    for (size_t i = 0; i < n; i++) {
        if (freq[i] == 0) continue;
        int depth = 0;
        for (int p = parent[i]; p != -1; p = parent[static_cast<size_t>(p)]) depth++;
        if (depth > 16) throw std::runtime_error("code longer than 16 bits");
        length[i] = static_cast<uint8_t>(depth);
    }
    return length;
}

namespace {

int distance_symbol(int distance_less_one) {
    int p = 0;
    for (int d = distance_less_one; d > 0; d >>= 1) p++;
    return p;
}

// Canonical codes in the order the decoder assigns them: by length, then by symbol.
std::vector<uint32_t> canonical_codes(const std::vector<uint8_t>& length) {
    std::array<uint32_t, 18> start{};
    std::array<uint32_t, 17> count{};
    for (uint8_t l : length) count[l]++;
    for (int k = 1; k <= 16; k++) start[k + 1] = start[k] + (count[k] << (16 - k));
    std::vector<uint32_t> code(length.size(), 0);
    for (size_t s = 0; s < length.size(); s++) {
        int l = length[s];
        if (l == 0) continue;
        code[s] = start[l] >> (16 - l);
        start[l] += 1u << (16 - l);
    }
    return code;
}

bool all_zero(const std::vector<uint8_t>& v) {
    return std::all_of(v.begin(), v.end(), [](uint8_t x) { return x == 0; });
}

size_t used_count(const std::vector<uint8_t>& length) {
    size_t n = length.size();
    while (n > 0 && length[n - 1] == 0) n--;
    return n;
}

void write_small_lengths(BitWriter& out, const std::vector<uint8_t>& length, int count_bits,
                         int special, int single) {
    size_t n = used_count(length);
    if (n == 0) {
        out.put(0, count_bits);
        out.put(static_cast<uint32_t>(single), count_bits);
        return;
    }
    out.put(static_cast<uint32_t>(n), count_bits);
    size_t i = 0;
    while (i < n) {
        int l = length[i++];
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

// The main lengths as length-code symbols: 0 one zero, 1 a run of 3-18, 2 a run of
// 20-531, 3+ the length + 2. Extra bits go beside each symbol.
struct LengthSymbol {
    int symbol;
    uint32_t extra;
    int extra_bits;
};

std::vector<LengthSymbol> main_length_symbols(const std::vector<uint8_t>& length) {
    std::vector<LengthSymbol> out;
    size_t n = used_count(length);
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

}  // namespace

BlockCodes codes_for(const std::vector<Token>& tokens) {
    std::vector<uint32_t> main_freq(510, 0), distance_freq(14, 0);
    for (const Token& t : tokens) {
        main_freq[static_cast<size_t>(t.symbol)]++;
        if (t.symbol >= 256) distance_freq[static_cast<size_t>(distance_symbol(t.distance - 1))]++;
    }
    BlockCodes codes;
    codes.main = huffman_lengths(main_freq);
    codes.distance = huffman_lengths(distance_freq);
    for (size_t s = 0; s < main_freq.size(); s++)
        if (main_freq[s]) codes.main_single = static_cast<int>(s);
    for (size_t s = 0; s < distance_freq.size(); s++)
        if (distance_freq[s]) codes.distance_single = static_cast<int>(s);
    return codes;
}

void write_block(BitWriter& out, const std::vector<Token>& tokens, const BlockCodes& codes,
                 int count) {
    out.put(static_cast<uint32_t>(count >= 0 ? count : static_cast<int>(tokens.size())), 16);

    if (all_zero(codes.main)) {
        // Single-symbol main code: the length code is not needed, write an empty one.
        write_small_lengths(out, std::vector<uint8_t>(19, 0), 5, 3, 0);
        out.put(0, 9);
        out.put(static_cast<uint32_t>(codes.main_single), 9);
    } else {
        std::vector<LengthSymbol> symbols = main_length_symbols(codes.main);
        std::vector<uint32_t> freq(19, 0);
        for (const auto& s : symbols) freq[static_cast<size_t>(s.symbol)]++;
        std::vector<uint8_t> length_code = huffman_lengths(freq);
        int single = 0;
        for (size_t s = 0; s < freq.size(); s++)
            if (freq[s]) single = static_cast<int>(s);
        write_small_lengths(out, length_code, 5, 3, single);
        std::vector<uint32_t> code = canonical_codes(length_code);
        out.put(static_cast<uint32_t>(used_count(codes.main)), 9);
        for (const auto& s : symbols) {
            out.put(code[static_cast<size_t>(s.symbol)], length_code[static_cast<size_t>(s.symbol)]);
            if (s.extra_bits) out.put(s.extra, s.extra_bits);
        }
    }
    write_small_lengths(out, codes.distance, 4, -1, codes.distance_single);

    std::vector<uint32_t> main_code = canonical_codes(codes.main);
    std::vector<uint32_t> distance_code = canonical_codes(codes.distance);
    for (const Token& t : tokens) {
        size_t s = static_cast<size_t>(t.symbol);
        out.put(main_code[s], codes.main[s]);
        if (t.symbol < 256) continue;
        int d = t.distance - 1;
        int p = distance_symbol(d);
        out.put(distance_code[static_cast<size_t>(p)], codes.distance[static_cast<size_t>(p)]);
        if (p > 1) out.put(static_cast<uint32_t>(d - (1 << (p - 1))), p - 1);
    }
}

std::vector<Token> tokens_for(const std::vector<uint8_t>& data) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < data.size()) {
        size_t run = 0;
        if (i > 0)
            while (i + run < data.size() && run < 256 && data[i + run] == data[i - 1]) run++;
        if (run >= 3) {
            tokens.push_back(Token::copy(static_cast<int>(run), 1));
            i += run;
        } else {
            tokens.push_back(Token::literal(data[i]));
            i++;
        }
    }
    return tokens;
}

std::vector<uint8_t> compress(const std::vector<uint8_t>& data, size_t block_size) {
    std::vector<Token> all = tokens_for(data);
    BitWriter out;
    for (size_t from = 0; from < all.size(); from += block_size) {
        std::vector<Token> block(all.begin() + static_cast<std::ptrdiff_t>(from),
                                 all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), from + block_size)));
        write_block(out, block, codes_for(block));
    }
    return out.finish();
}

}  // namespace lzh_test
