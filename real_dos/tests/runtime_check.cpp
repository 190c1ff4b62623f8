// RTCHECK.EXE: checks the runtime beneath the DOS services in a real DOS: the heap
// (small blocks, blocks of their own, freeing and reuse), std::map and std::set
// against a sorted vector through many insertions and erasures, 64-bit division and
// shifts, BSWAP (done by the runtime on an i386), snprintf, static constructors, and
// video memory reached through its linear address.
// It prints one line per check and exits with 42 when all passed, 1 otherwise.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "real_dos/runtime/output.h"
#include "real_dos/runtime/real_mode.h"

namespace {

struct Constructed {
    int value = 0;
    Constructed() { value = 1234; }
};
Constructed constructed;

int failures = 0;

void report(const char* name, bool ok) {
    char line[80];
    const int n = std::snprintf(line, sizeof line, "%-8s %s\r\n", name, ok ? "ok" : "FAILED");
    real_dos::write_handle(1, line, static_cast<size_t>(n));
    if (!ok) ++failures;
}

bool check_trees() {
    std::map<int, std::string> map;
    std::set<int> set;
    std::vector<int> model;
    uint32_t seed = 12345;
    for (int step = 0; step < 3000; ++step) {
        seed = seed * 1103515245u + 12345u;
        const int key = static_cast<int>((seed >> 16) % 500);
        if ((seed >> 8) % 3 == 0) {
            map.erase(key);
            set.erase(key);
            model.erase(std::remove(model.begin(), model.end(), key), model.end());
        } else if (!set.count(key)) {
            map[key] = std::to_string(key);
            set.insert(key);
            model.push_back(key);
        }
    }
    std::sort(model.begin(), model.end());
    if (map.size() != model.size() || set.size() != model.size()) return false;
    size_t i = 0;
    for (const auto& [key, text] : map)
        if (key != model[i++] || text != std::to_string(key)) return false;
    if (!std::equal(set.begin(), set.end(), model.begin())) return false;
    // Backwards too.
    return std::equal(set.rbegin(), set.rend(), model.rbegin());
}

bool check_heap() {
    std::vector<void*> blocks;
    for (int i = 0; i < 200; ++i) blocks.push_back(std::malloc(static_cast<size_t>(i * 7 + 1)));
    void* big = std::malloc(100000);
    for (void* b : blocks)
        if (!b) return false;
    if (!big) return false;
    static_cast<char*>(big)[99999] = 1;
    std::free(big);
    for (size_t i = 0; i < blocks.size(); i += 2) std::free(blocks[i]);
    for (size_t i = 1; i < blocks.size(); i += 2) std::free(blocks[i]);
    // All of it free again: one block of nearly 64 KB fits in what was given back.
    void* again = std::malloc(60000);
    std::free(again);
    return again != nullptr;
}

bool check_division() {
    volatile int64_t a = -123456789012345LL, b = 1000;
    volatile uint64_t c = 0xFFFFFFFFFFFFFFFFull, d = 0x100000001ull;
    return a / b == -123456789012LL && a % b == -345 && c / d == 0xFFFFFFFFull && c % d == 0 &&
           static_cast<uint64_t>(a) / 7 == 0x2492391A35FE04A5ull;
}

bool check_shifts() {
    // Counts across both halves, through volatile values: the shifts are the runtime's.
    struct Case {
        int count;
        uint64_t left, right;
        int64_t arithmetic;
    };
    const uint64_t value = 0x8123456789ABCDEFull;
    const Case cases[] = {
        {0, 0x8123456789ABCDEFull, 0x8123456789ABCDEFull, static_cast<int64_t>(0x8123456789ABCDEFull)},
        {4, 0x123456789ABCDEF0ull, 0x08123456789ABCDEull, static_cast<int64_t>(0xF8123456789ABCDEull)},
        {31, 0xC4D5E6F780000000ull, 0x0000000102468ACFull, static_cast<int64_t>(0xFFFFFFFF02468ACFull)},
        {32, 0x89ABCDEF00000000ull, 0x0000000081234567ull, static_cast<int64_t>(0xFFFFFFFF81234567ull)},
        {36, 0x9ABCDEF000000000ull, 0x0000000008123456ull, static_cast<int64_t>(0xFFFFFFFFF8123456ull)},
        {63, 0x8000000000000000ull, 0x0000000000000001ull, -1},
    };
    for (const Case& c : cases) {
        volatile uint64_t u = value;
        volatile int64_t s = static_cast<int64_t>(value);
        volatile int count = c.count;
        if (u << count != c.left || u >> count != c.right || s >> count != c.arithmetic) return false;
    }
    return true;
}

bool check_bswap() {
    // BSWAP as the compiler emits it, on two registers: done by the processor, or on an
    // i386 by the runtime's invalid-opcode handler.
    uint32_t a = 0x12345678u, d = 0x89ABCDEFu;
    asm volatile(".byte 0x0f, 0xc8\n\t.byte 0x0f, 0xca" : "+a"(a), "+d"(d));
    return a == 0x78563412u && d == 0xEFCDAB89u;
}

bool check_format() {
    char text[64];
    std::snprintf(text, sizeof text, "%04d|%-3s|%5u|%x|%lld|%c", 7, "ab", 42u, 255, -9000000000LL, 'Z');
    return std::string(text) == "0007|ab |   42|ff|-9000000000|Z";
}

bool check_video() {
    // The cell at row 24, column 79 of the colour screen, written and read back.
    uint8_t* cell = real_dos::linear(0xB8000 + 24 * 160 + 79 * 2);
    const uint8_t old = cell[0];
    cell[0] = 'X';
    const bool ok = cell[0] == 'X' && *real_dos::linear(0x449) == 3;
    cell[0] = old;
    return ok;
}

}  // namespace

extern "C" int __orvale_main() {
    report("static", constructed.value == 1234);
    report("heap", check_heap());
    report("trees", check_trees());
    report("divide", check_division());
    report("shift", check_shifts());
    report("bswap", check_bswap());
    report("format", check_format());
    report("video", check_video());
    return failures ? 1 : 42;
}
