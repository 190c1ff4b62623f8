#include "libraries/lzh/match_finder.h"

#include <bit>
#include <cstring>

#include "libraries/lzh/constants.h"

namespace lzh {

namespace {

constexpr int HASH_BITS = 15;
constexpr uint32_t HASH_MASK = (1u << HASH_BITS) - 1;
// The farthest copy: the byte 8191 positions back (decoders that keep the window as a
// ring of 8192 bytes all agree on it).
constexpr size_t MAX_DISTANCE = WINDOW_SIZE - 1;
constexpr size_t RING_MASK = WINDOW_SIZE - 1;

// How many of the first `longest` bytes at `a` and `b` agree, eight at a time.
int common_length(const uint8_t* a, const uint8_t* b, int longest) {
    int n = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; n + 8 <= longest; n += 8) {
            uint64_t x, y;
            std::memcpy(&x, a + n, 8);
            std::memcpy(&y, b + n, 8);
            if (x != y) return n + std::countr_zero(x ^ y) / 8;
        }
    }
    while (n < longest && a[n] == b[n]) n++;
    return n;
}

}  // namespace

MatchFinder::MatchFinder(std::span<const uint8_t> data, int max_chain)
    : data_(data), max_chain_(max_chain), head_(size_t{1} << HASH_BITS, -1), prev_(WINDOW_SIZE, -1) {}

uint32_t MatchFinder::hash_at(size_t pos) const {
    const uint32_t v = uint32_t{data_[pos]} << 16 | uint32_t{data_[pos + 1]} << 8 | data_[pos + 2];
    return (v * 2654435761u) >> (32 - HASH_BITS) & HASH_MASK;
}

void MatchFinder::insert(size_t pos, uint32_t hash) {
    prev_[pos & RING_MASK] = head_[hash];
    head_[hash] = static_cast<int32_t>(pos);
}

void MatchFinder::skip(size_t pos) {
    if (pos + THRESHOLD <= data_.size()) insert(pos, hash_at(pos));
}

void MatchFinder::find_all(size_t pos, int longest, int enough, std::vector<Match>& out) {
    out.clear();
    if (pos + THRESHOLD > data_.size()) return;
    const uint32_t hash = hash_at(pos);
    const size_t room = data_.size() - pos;
    if (static_cast<size_t>(longest) > room) longest = static_cast<int>(room);
    if (longest < THRESHOLD) {
        insert(pos, hash);
        return;
    }
    const uint8_t* here = data_.data() + pos;

    int best = THRESHOLD - 1;
    int32_t candidate = head_[hash];
    for (int tries = max_chain_; candidate >= 0 && tries > 0; tries--) {
        const size_t distance = pos - static_cast<size_t>(candidate);
        if (distance > MAX_DISTANCE) break;
        const uint8_t* there = data_.data() + candidate;
        if (there[best] == here[best] && there[0] == here[0] && there[1] == here[1]) {
            const int n = common_length(here, there, longest);
            if (n > best) {
                best = n;
                out.push_back({n, static_cast<int>(distance)});
                if (n >= enough || n == longest) break;
            }
        }
        const int32_t older = prev_[static_cast<size_t>(candidate) & RING_MASK];
        if (older >= candidate) break;  // the ring slot was taken by a newer position
        candidate = older;
    }
    insert(pos, hash);
}

}  // namespace lzh
