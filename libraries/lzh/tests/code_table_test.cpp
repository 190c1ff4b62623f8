// The canonical table builder: every code of a complete code decodes to its symbol
// through the lookup table and the tree; codes that do not fill the code space are
// refused.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "libraries/lzh/code_table.h"
#include "libraries/lzh/constants.h"

namespace {

// Decodes one symbol from a 16-bit left-aligned code through table and tree.
int lookup(const std::vector<uint16_t>& table, int t, const std::array<uint16_t, lzh::TREE_NODES>& left,
           const std::array<uint16_t, lzh::TREE_NODES>& right, size_t symbols, uint32_t bits16) {
    unsigned c = table[bits16 >> (16 - t)];
    for (int bit = 15 - t; c >= symbols; bit--) {
        if (bit < 0) return -1;
        c = (bits16 >> bit) & 1 ? right[c] : left[c];
    }
    return static_cast<int>(c);
}

}  // namespace

TEST(CodeTable, EveryCodeOfACompleteCodeFindsItsSymbol) {
    // Lengths 1..16 and two of 16: a complete code with long codes past 8 bits.
    std::vector<uint8_t> lengths(19, 0);
    for (int i = 0; i < 15; i++) lengths[static_cast<size_t>(i + 2)] = static_cast<uint8_t>(i + 1);
    lengths[0] = 16;
    lengths[18] = 16;
    std::vector<uint16_t> table(256);
    std::array<uint16_t, lzh::TREE_NODES> left{}, right{};
    ASSERT_TRUE(lzh::make_table(lengths, 8, table, left, right));

    // Canonical codes: by length, then by symbol.
    uint32_t code = 0;
    for (int len = 1; len <= 16; len++) {
        for (size_t s = 0; s < lengths.size(); s++) {
            if (lengths[s] != len) continue;
            uint32_t bits16 = code << (16 - len);
            // Any bits after the code must not matter.
            uint32_t tail = len < 16 ? (0xA5A5u & ((1u << (16 - len)) - 1)) : 0;
            EXPECT_EQ(lookup(table, 8, left, right, lengths.size(), bits16 | tail), static_cast<int>(s))
                << "length " << len;
            code++;
        }
        code <<= 1;
    }
}

TEST(CodeTable, RefusesCodesThatDoNotFillTheCodeSpace) {
    struct Case {
        const char* name;
        std::vector<uint8_t> lengths;
    } cases[] = {
        {"empty", {0, 0, 0}},
        {"one code", {1}},
        {"incomplete", {1, 2, 3, 3, 5}},
        {"overfull", {1, 1, 1}},
        {"overfull by 2^16", {1, 1, 1, 1}},
        {"length 17", {1, 17}},
    };
    for (const auto& c : cases) {
        std::vector<uint16_t> table(256);
        std::array<uint16_t, lzh::TREE_NODES> left{}, right{};
        EXPECT_FALSE(lzh::make_table(c.lengths, 8, table, left, right)) << c.name;
    }
}
