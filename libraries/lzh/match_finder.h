// Finds the earlier copies of the bytes at a position, within the 8 KB window: hash
// chains over the first three bytes of every position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace lzh {

struct Match {
    int length = 0;  // 0 when there is none of at least 3 bytes
    int distance = 0;  // 1 = the byte just before
};

class MatchFinder {
public:
    // `max_chain`: how many earlier positions with the same hash are tried at most.
    MatchFinder(std::span<const uint8_t> data, int max_chain);

    // Every match for position `pos` that is longer than all nearer ones, nearest (and
    // shortest) first, into `out`; the search stops at a match of `enough` bytes or of
    // `longest` (at most the bytes left). Positions must be asked in increasing order,
    // and each position before `pos` must have been searched or skipped.
    void find_all(size_t pos, int longest, int enough, std::vector<Match>& out);
    // Enters position `pos` into the chains without searching.
    void skip(size_t pos);

private:
    uint32_t hash_at(size_t pos) const;
    void insert(size_t pos, uint32_t hash);

    std::span<const uint8_t> data_;
    int max_chain_;
    std::vector<int32_t> head_;  // last position of each hash, -1 for none
    std::vector<int32_t> prev_;  // earlier position of the same hash, by pos % window
};

}  // namespace lzh
