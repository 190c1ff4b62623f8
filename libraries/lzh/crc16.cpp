#include "libraries/lzh/crc16.h"

#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define CRC16_FOLDING 1
#endif

namespace extractor {

namespace {

constexpr uint16_t POLYNOMIAL = 0xA001;  // x^16 + x^15 + x^2 + 1, bit-reversed

// Inputs shorter than this take the tables alone.
[[maybe_unused]] constexpr size_t FOLD_MIN = 64;

// x^e modulo the polynomial, as an ordinary (not bit-reversed) number: bit k stands
// for x^k.
uint32_t x_power_mod(unsigned e) {
    constexpr uint32_t normal = 0x18005;  // the polynomial with its x^16 term
    uint32_t r = 1;
    for (unsigned i = 0; i < e; i++) {
        r <<= 1;
        if (r & 0x10000) r ^= normal;
    }
    return r;
}

// A polynomial of degree below 16 in the bit order of a 64-bit lane whose bit 0 is
// x^63, as the data's bits are.
uint64_t lane_of(uint32_t poly) {
    uint64_t v = 0;
    for (int k = 0; k < 16; k++)
        if (poly & (1u << k)) v |= uint64_t{1} << (63 - k);
    return v;
}

#if CRC16_FOLDING
// Folds 16 bytes at a time with carry-less multiplication. The data is a polynomial
// over GF(2) whose first bit is its highest term; a 128-bit accumulator holds a
// polynomial congruent to all the data so far, modulo the CRC's polynomial. The next 16
// bytes move it 128 terms up: its first 64 terms (the low lane) times x^192, the other
// 64 times x^128, each taken modulo the polynomial first, so that the products stay
// within 128 bits. The CRC of the data is then the CRC of the accumulator's 16 bytes.
// In this bit order the multiplier's product comes out one term high, which the
// constants x^191 and x^127 make up for. Returns the bytes folded (a multiple of 16).
__attribute__((target("pclmul,sse2"))) size_t fold(uint16_t crc, const uint8_t* data, size_t size,
                                                   uint64_t k192, uint64_t k128, uint8_t (&out)[16]) {
    const __m128i k = _mm_set_epi64x(static_cast<long long>(k128), static_cast<long long>(k192));
    __m128i acc = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
    // The CRC so far enters through the first 16 bits, as in the byte-wise update.
    acc = _mm_xor_si128(acc, _mm_cvtsi32_si128(crc));
    size_t at = 16;
    for (; at + 16 <= size; at += 16) {
        const __m128i low = _mm_clmulepi64_si128(acc, k, 0x00);
        const __m128i high = _mm_clmulepi64_si128(acc, k, 0x11);
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        acc = _mm_xor_si128(_mm_xor_si128(low, high), next);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), acc);
    return at;
}

bool can_fold() { return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse2"); }
#endif

}  // namespace

Crc16::Crc16() {
    for (unsigned i = 0; i < 256; i++) {
        uint16_t r = static_cast<uint16_t>(i);
        for (int k = 0; k < 8; k++)
            r = (r & 1) ? static_cast<uint16_t>((r >> 1) ^ POLYNOMIAL) : static_cast<uint16_t>(r >> 1);
        table_[0][i] = r;
    }
    for (size_t k = 1; k < table_.size(); k++)
        for (unsigned i = 0; i < 256; i++) {
            const uint16_t r = table_[k - 1][i];
            table_[k][i] = static_cast<uint16_t>((r >> 8) ^ table_[0][r & 0xFF]);
        }
#if CRC16_FOLDING
    fold_ = can_fold();
#endif
    k192_ = lane_of(x_power_mod(191));
    k128_ = lane_of(x_power_mod(127));
}

uint16_t Crc16::update(uint16_t crc, const uint8_t* data, size_t size) const {
#if CRC16_FOLDING
    if (fold_ && size >= FOLD_MIN) {
        uint8_t folded[16];
        const size_t done = fold(crc, data, size, k192_, k128_, folded);
        return update_tables(update_tables(0, folded, sizeof folded), data + done, size - done);
    }
#endif
    return update_tables(crc, data, size);
}

uint16_t Crc16::update_tables(uint16_t crc, const uint8_t* data, size_t size) const {
    size_t i = 0;
    // The CRC so far folds into the first two bytes of each eight; each byte then takes
    // the table of the bytes that follow it.
    for (; i + 8 <= size; i += 8) {
        const uint8_t* p = data + i;
        crc = static_cast<uint16_t>(table_[7][(p[0] ^ crc) & 0xFF] ^ table_[6][(p[1] ^ (crc >> 8)) & 0xFF] ^
                                    table_[5][p[2]] ^ table_[4][p[3]] ^ table_[3][p[4]] ^ table_[2][p[5]] ^
                                    table_[1][p[6]] ^ table_[0][p[7]]);
    }
    for (; i < size; i++) crc = static_cast<uint16_t>((crc >> 8) ^ table_[0][(crc ^ data[i]) & 0xFF]);
    return crc;
}

}  // namespace extractor
