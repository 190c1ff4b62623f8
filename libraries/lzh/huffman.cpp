#include "libraries/lzh/huffman.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <numeric>
#include <queue>
#include <utility>

namespace lzh {

namespace {

// Depth of every used symbol in a plain Huffman tree (no limit).
std::vector<int> tree_depths(const std::vector<uint32_t>& freq) {
    const size_t n = freq.size();
    std::vector<int> parent(n, -1);
    using Item = std::pair<uint64_t, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> heap;
    for (size_t i = 0; i < n; i++)
        if (freq[i] > 0) heap.push({freq[i], static_cast<int>(i)});
    while (heap.size() > 1) {
        const Item a = heap.top();
        heap.pop();
        const Item b = heap.top();
        heap.pop();
        const int node = static_cast<int>(parent.size());
        parent.push_back(-1);
        parent[static_cast<size_t>(a.second)] = node;
        parent[static_cast<size_t>(b.second)] = node;
        heap.push({a.first + b.first, node});
    }
    std::vector<int> depth(n, 0);
    for (size_t i = 0; i < n; i++) {
        if (freq[i] == 0) continue;
        for (int p = parent[i]; p != -1; p = parent[static_cast<size_t>(p)]) depth[i]++;
    }
    return depth;
}

}  // namespace

std::vector<uint8_t> code_lengths_for(const std::vector<uint32_t>& freq, int limit) {
    std::vector<uint8_t> length(freq.size(), 0);
    const size_t used =
        static_cast<size_t>(std::count_if(freq.begin(), freq.end(), [](uint32_t f) { return f > 0; }));
    if (used < 2) return length;
    const std::vector<int> depth = tree_depths(freq);
    const int deepest = *std::max_element(depth.begin(), depth.end());
    if (deepest <= limit) {
        for (size_t i = 0; i < freq.size(); i++) length[i] = static_cast<uint8_t>(depth[i]);
        return length;
    }

    // Too deep: count the leaves per length with the deep ones at the limit, then move
    // leaves down until the lengths fill the code space exactly again (each step takes
    // one leaf off the limit and splits the deepest shorter leaf into two).
    std::vector<uint32_t> count(static_cast<size_t>(limit) + 1, 0);
    for (size_t i = 0; i < freq.size(); i++)
        if (freq[i] > 0) count[static_cast<size_t>(std::min(depth[i], limit))]++;
    uint64_t space = 0;
    for (int l = 1; l <= limit; l++)
        space += static_cast<uint64_t>(count[static_cast<size_t>(l)]) << (limit - l);
    const uint64_t full = uint64_t{1} << limit;
    while (space > full) {
        count[static_cast<size_t>(limit)]--;
        for (int l = limit - 1; l > 0; l--) {
            if (count[static_cast<size_t>(l)] > 0) {
                count[static_cast<size_t>(l)]--;
                count[static_cast<size_t>(l) + 1] += 2;
                break;
            }
        }
        space--;
    }

    // The shortest lengths go to the most frequent symbols.
    std::vector<size_t> order;
    for (size_t i = 0; i < freq.size(); i++)
        if (freq[i] > 0) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return freq[a] > freq[b]; });
    size_t next = 0;
    for (int l = 1; l <= limit; l++)
        for (uint32_t k = 0; k < count[static_cast<size_t>(l)]; k++)
            length[order[next++]] = static_cast<uint8_t>(l);
    return length;
}

std::vector<uint32_t> canonical_codes(const std::vector<uint8_t>& length) {
    std::array<uint32_t, 18> start{};
    std::array<uint32_t, 17> count{};
    for (uint8_t l : length) count[l]++;
    for (int k = 1; k <= 16; k++)
        start[static_cast<size_t>(k) + 1] =
            start[static_cast<size_t>(k)] + (count[static_cast<size_t>(k)] << (16 - k));
    std::vector<uint32_t> code(length.size(), 0);
    for (size_t s = 0; s < length.size(); s++) {
        const int l = length[s];
        if (l == 0) continue;
        code[s] = start[static_cast<size_t>(l)] >> (16 - l);
        start[static_cast<size_t>(l)] += 1u << (16 - l);
    }
    return code;
}

}  // namespace lzh
