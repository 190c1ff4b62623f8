// 64-bit division for the i386, which divides 64 bits by 32 at most: what clang calls
// for a division or remainder of long long.
#include <cstdint>

namespace {

// Quotient and remainder of n / d, d not zero.
uint64_t divide(uint64_t n, uint64_t d, uint64_t* remainder) {
    if ((d >> 32) == 0 && (n >> 32) < d) {
        // One divl does it: the quotient fits in 32 bits.
        uint32_t q, r;
        asm("divl %4"
            : "=a"(q), "=d"(r)
            : "a"(static_cast<uint32_t>(n)), "d"(static_cast<uint32_t>(n >> 32)),
              "rm"(static_cast<uint32_t>(d)));
        if (remainder) *remainder = r;
        return q;
    }
    uint64_t q = 0, r = 0;
    for (int bit = 63; bit >= 0; --bit) {
        const bool carry = (r >> 63) != 0;
        r = r << 1 | ((n >> bit) & 1);
        if (carry || r >= d) {
            r -= d;
            q |= uint64_t{1} << bit;
        }
    }
    if (remainder) *remainder = r;
    return q;
}

}  // namespace

extern "C" {

uint64_t __udivdi3(uint64_t n, uint64_t d) { return divide(n, d, nullptr); }

uint64_t __umoddi3(uint64_t n, uint64_t d) {
    uint64_t r;
    divide(n, d, &r);
    return r;
}

int64_t __divdi3(int64_t n, int64_t d) {
    const bool negative = (n < 0) != (d < 0);
    uint64_t q =
        divide(n < 0 ? 0 - static_cast<uint64_t>(n) : n, d < 0 ? 0 - static_cast<uint64_t>(d) : d, nullptr);
    return negative ? static_cast<int64_t>(0 - q) : static_cast<int64_t>(q);
}

int64_t __moddi3(int64_t n, int64_t d) {
    uint64_t r;
    divide(n < 0 ? 0 - static_cast<uint64_t>(n) : n, d < 0 ? 0 - static_cast<uint64_t>(d) : d, &r);
    return n < 0 ? static_cast<int64_t>(0 - r) : static_cast<int64_t>(r);
}

}  // extern "C"
