#include "libraries/lzh/code_table.h"

#include <algorithm>
#include <array>

namespace lzh {

bool make_table(std::span<const uint8_t> lengths, int table_bits, std::span<uint16_t> table,
                std::span<uint16_t> left, std::span<uint16_t> right) {
    const uint32_t symbols = static_cast<uint32_t>(lengths.size());
    const int t = table_bits;
    if (table.size() != (size_t{1} << t)) return false;

    // How many codes have each length; every length is checked before use as an index.
    std::array<uint32_t, 17> count{};
    for (uint8_t length : lengths) {
        if (length > 16) return false;
        count[length]++;
    }

    // First code of each length, in 16-bit code space; the code space must be filled
    // exactly (a sum below 2^16 leaves codes undecodable, one above overlaps codes).
    std::array<uint32_t, 18> start{};
    for (int k = 1; k <= 16; k++) start[k + 1] = start[k] + (count[k] << (16 - k));
    if (start[17] != (uint32_t{1} << 16)) return false;

    // Codes up to the table width fill whole runs of entries; longer codes share the
    // entry of their first t bits and continue in the tree.
    std::array<uint32_t, 17> weight{};
    for (int k = 1; k <= t; k++) {
        start[k] >>= 16 - t;
        weight[k] = uint32_t{1} << (t - k);
    }
    for (int k = t + 1; k <= 16; k++) weight[k] = uint32_t{1} << (16 - k);

    // Entries whose codes are longer than t start out empty (0: no node yet).
    const uint32_t long_codes_from = start[t + 1] >> (16 - t);
    std::fill(table.begin() + long_codes_from, table.end(), uint16_t{0});

    uint32_t next_node = symbols;
    for (uint32_t symbol = 0; symbol < symbols; symbol++) {
        const int length = lengths[symbol];
        if (length == 0) continue;
        const uint32_t next = start[length] + weight[length];
        if (length <= t) {
            std::fill(table.begin() + start[length], table.begin() + next, static_cast<uint16_t>(symbol));
        } else {
            uint32_t code = start[length];
            uint16_t* entry = &table[code >> (16 - t)];
            for (int step = length - t; step > 0; step--) {
                if (*entry == 0) {
                    if (next_node >= left.size() || next_node >= right.size()) return false;
                    left[next_node] = right[next_node] = 0;
                    *entry = static_cast<uint16_t>(next_node++);
                }
                // A complete prefix code never puts a symbol where a node belongs.
                if (*entry < symbols) return false;
                entry = (code & (uint32_t{1} << (15 - t))) ? &right[*entry] : &left[*entry];
                code <<= 1;
            }
            *entry = static_cast<uint16_t>(symbol);
        }
        start[length] = next;
    }
    return true;
}

}  // namespace lzh
