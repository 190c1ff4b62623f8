#include "libraries/lzh/code_lengths.h"

#include <algorithm>
#include <span>

#include "libraries/lzh/code_table.h"

namespace lzh {

bool read_small_lengths(BitReader& bits, CodeTables& tables, int symbols, int count_bits, int special) {
    std::span<uint8_t> length(tables.small_length.data(), static_cast<size_t>(symbols));
    const int n = static_cast<int>(bits.get(count_bits));
    if (n == 0) {
        const unsigned symbol = bits.get(count_bits);
        if (symbol >= static_cast<unsigned>(symbols)) return false;
        std::fill(length.begin(), length.end(), uint8_t{0});
        tables.small_table.fill(static_cast<uint16_t>(symbol));
        return true;
    }
    if (n > symbols) return false;

    int i = 0;
    while (i < n) {
        bits.ensure(16);
        int c = static_cast<int>(bits.peek(3));
        if (c == 7) {
            // 7 and one more for each following 1 bit, as far as the next 13 bits go.
            const uint32_t window = bits.peek(16);
            for (uint32_t mask = 1u << 12; mask != 0 && (window & mask); mask >>= 1) c++;
            if (c > MAX_CODE_LENGTH) return false;
            bits.skip(c - 3);
        } else {
            bits.skip(3);
        }
        length[static_cast<size_t>(i++)] = static_cast<uint8_t>(c);
        if (i == special) {
            const int zeros = static_cast<int>(bits.get(2));
            if (i + zeros > symbols) return false;
            for (int z = 0; z < zeros; z++) length[static_cast<size_t>(i++)] = 0;
        }
    }
    std::fill(length.begin() + i, length.end(), uint8_t{0});
    return make_table(length, SMALL_TABLE_BITS, tables.small_table, tables.left, tables.right);
}

bool read_main_lengths(BitReader& bits, CodeTables& tables) {
    auto& length = tables.main_length;
    const int n = static_cast<int>(bits.get(MAIN_COUNT_BITS));
    if (n == 0) {
        const unsigned symbol = bits.get(MAIN_COUNT_BITS);
        if (symbol >= static_cast<unsigned>(MAIN_SYMBOLS)) return false;
        length.fill(0);
        tables.main_table.fill(static_cast<uint16_t>(symbol));
        return true;
    }
    if (n > MAIN_SYMBOLS) return false;

    int i = 0;
    while (i < n) {
        bits.ensure(16);
        const uint32_t window = bits.peek(16);
        int c = tables.small_table[window >> (16 - SMALL_TABLE_BITS)];
        if (c >= LENGTH_SYMBOLS) {
            c = walk_tree(tables, static_cast<unsigned>(c), LENGTH_SYMBOLS, window, 15 - SMALL_TABLE_BITS);
            if (c < 0) return false;
        }
        bits.skip(tables.small_length[static_cast<size_t>(c)]);
        if (c <= 2) {
            int zeros = 1;
            if (c == 1) zeros = static_cast<int>(bits.get(4)) + 3;
            if (c == 2) zeros = static_cast<int>(bits.get(MAIN_COUNT_BITS)) + 20;
            if (i + zeros > MAIN_SYMBOLS) return false;
            std::fill_n(length.begin() + i, zeros, uint8_t{0});
            i += zeros;
        } else {
            length[static_cast<size_t>(i++)] = static_cast<uint8_t>(c - 2);
        }
    }
    std::fill(length.begin() + i, length.end(), uint8_t{0});
    return make_table(length, MAIN_TABLE_BITS, tables.main_table, tables.left, tables.right);
}

}  // namespace lzh
