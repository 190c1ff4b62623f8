// 64-bit shifts for the i386: at -Oz clang calls these instead of inlining the shld/shrd
// sequence. Written on the two 32-bit halves, so that they do not call themselves.
#include <cstdint>

namespace {

struct Halves {
    uint32_t low;
    uint32_t high;
};

Halves halves(uint64_t value) { return {static_cast<uint32_t>(value), static_cast<uint32_t>(value >> 32)}; }

uint64_t joined(Halves h) { return static_cast<uint64_t>(h.high) << 32 | h.low; }

}  // namespace

extern "C" {

uint64_t __ashldi3(uint64_t value, int count) {
    Halves h = halves(value);
    if (count >= 32) return joined({0, h.low << (count - 32)});
    if (count == 0) return value;
    return joined({h.low << count, h.high << count | h.low >> (32 - count)});
}

uint64_t __lshrdi3(uint64_t value, int count) {
    Halves h = halves(value);
    if (count >= 32) return joined({h.high >> (count - 32), 0});
    if (count == 0) return value;
    return joined({h.low >> count | h.high << (32 - count), h.high >> count});
}

int64_t __ashrdi3(int64_t value, int count) {
    Halves h = halves(static_cast<uint64_t>(value));
    const int32_t high = static_cast<int32_t>(h.high);
    if (count >= 32)
        return static_cast<int64_t>(
            joined({static_cast<uint32_t>(high >> (count - 32)), static_cast<uint32_t>(high >> 31)}));
    if (count == 0) return value;
    return static_cast<int64_t>(
        joined({h.low >> count | h.high << (32 - count), static_cast<uint32_t>(high >> count)}));
}

}  // extern "C"
