// Sizes of the -lh5- format and of the decoder's tables.
#pragma once

#include <array>
#include <cstdint>

namespace lzh {

inline constexpr int WINDOW_BITS = 13;
inline constexpr int WINDOW_SIZE = 1 << WINDOW_BITS;  // 8192: window and output buffer
inline constexpr int THRESHOLD = 3;  // shortest copy
inline constexpr int MAX_MATCH = 256;  // longest copy
// Main code: 0-255 literal bytes, 256-509 copies of length symbol - 253.
inline constexpr int MAIN_SYMBOLS = 256 + MAX_MATCH - THRESHOLD + 1;  // 510
inline constexpr int DISTANCE_SYMBOLS = WINDOW_BITS + 1;  // 14
inline constexpr int LENGTH_SYMBOLS = 19;  // code that codes the main code's lengths
inline constexpr int MAIN_COUNT_BITS = 9;
inline constexpr int DISTANCE_COUNT_BITS = 4;
inline constexpr int LENGTH_COUNT_BITS = 5;
inline constexpr int MAIN_TABLE_BITS = 12;  // direct lookup, 4096 entries
inline constexpr int SMALL_TABLE_BITS = 8;  // direct lookup, 256 entries
inline constexpr int MAX_CODE_LENGTH = 16;
inline constexpr int TREE_NODES = 2 * MAIN_SYMBOLS - 1;  // 1019

// The code tables of one block. The distance code and the length code share their
// lengths and lookup table (the length code is needed only while the main code's
// lengths are read); all codes share the tree nodes used for codes longer than the
// lookup width.
struct CodeTables {
    std::array<uint8_t, MAIN_SYMBOLS> main_length{};
    std::array<uint16_t, 1 << MAIN_TABLE_BITS> main_table{};
    std::array<uint8_t, LENGTH_SYMBOLS> small_length{};
    std::array<uint16_t, 1 << SMALL_TABLE_BITS> small_table{};
    std::array<uint16_t, TREE_NODES> left{};
    std::array<uint16_t, TREE_NODES> right{};
};

}  // namespace lzh
