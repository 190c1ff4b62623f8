// The heap: malloc and free over DOS memory (INT 21h/48h, 49h). Small blocks come from
// 64 KB pieces taken from DOS as the heap grows (first fit in an address-ordered free
// list whose neighbours merge); a block of 32 KB or more is a DOS block of its own and
// goes back to DOS when freed. The program so holds only the memory it uses, and the
// rest of conventional memory stays free for the programs it runs.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "real_dos/runtime/real_mode.h"

namespace {

struct Header {
    uint32_t size;       // bytes, header included, a multiple of 8
    uint32_t tag;        // allocated: the DOS segment of a block of its own, or 0
};
struct FreeBlock {
    uint32_t size;
    FreeBlock* next;
};
static_assert(sizeof(Header) == 8 && sizeof(FreeBlock) == 8);

constexpr uint32_t kOwnBlock = 32768;
constexpr uint16_t kPiece = 0x1000;        // paragraphs: 64 KB
FreeBlock* free_list = nullptr;

// A DOS block of `paragraphs` (or, with `at_least` > 0, the largest one DOS has when
// that is at least `at_least` paragraphs): its segment and size, or 0.
uint16_t dos_allocate(uint16_t& paragraphs, uint16_t at_least) {
    real_dos::Regs r;
    r.eax = 0x4800;
    r.ebx = paragraphs;
    real_dos::interrupt(0x21, r);
    if (!r.carry()) return r.ax();
    if (at_least == 0 || r.bx() < at_least) return 0;
    paragraphs = r.bx();
    r.eax = 0x4800;
    real_dos::interrupt(0x21, r);
    return r.carry() ? 0 : r.ax();
}

void dos_free(uint16_t segment) {
    real_dos::Regs r;
    r.eax = 0x4900;
    r.es = segment;
    real_dos::interrupt(0x21, r);
}

// Puts a block into the free list in address order, merging it with its neighbours.
void release(FreeBlock* block) {
    FreeBlock* before = nullptr;
    FreeBlock* after = free_list;
    while (after && after < block) {
        before = after;
        after = after->next;
    }
    block->next = after;
    if (after && reinterpret_cast<char*>(block) + block->size == reinterpret_cast<char*>(after)) {
        block->size += after->size;
        block->next = after->next;
    }
    if (before) {
        before->next = block;
        if (reinterpret_cast<char*>(before) + before->size == reinterpret_cast<char*>(block)) {
            before->size += block->size;
            before->next = block->next;
        }
    } else {
        free_list = block;
    }
}

bool grow(uint32_t need) {
    uint16_t paragraphs = kPiece;
    const uint16_t segment = dos_allocate(paragraphs, static_cast<uint16_t>((need + 15) / 16));
    if (!segment) return false;
    auto* block = reinterpret_cast<FreeBlock*>(real_dos::real_pointer(segment, 0));
    block->size = static_cast<uint32_t>(paragraphs) * 16;
    release(block);
    return true;
}

void* take(uint32_t need) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        FreeBlock* before = nullptr;
        for (FreeBlock* b = free_list; b; before = b, b = b->next) {
            if (b->size < need) continue;
            FreeBlock* rest = b->next;
            if (b->size - need >= 16) {
                rest = reinterpret_cast<FreeBlock*>(reinterpret_cast<char*>(b) + need);
                rest->size = b->size - need;
                rest->next = b->next;
                b->size = need;
            }
            (before ? before->next : free_list) = rest;
            auto* h = reinterpret_cast<Header*>(b);
            h->tag = 0;
            return h + 1;
        }
        if (!grow(need)) return nullptr;
    }
    return nullptr;
}

}  // namespace

extern "C" {

void* malloc(size_t size) {
    if (size > 0x9FFFFu) return nullptr;
    const uint32_t need = (static_cast<uint32_t>(size) + sizeof(Header) + 7) & ~7u;
    if (need < kOwnBlock) return take(need);
    uint16_t paragraphs = static_cast<uint16_t>((need + 15) / 16);
    const uint16_t segment = dos_allocate(paragraphs, 0);
    if (!segment) return nullptr;
    auto* h = reinterpret_cast<Header*>(real_dos::real_pointer(segment, 0));
    h->size = need;
    h->tag = segment;
    return h + 1;
}

void free(void* p) {
    if (!p) return;
    Header* h = static_cast<Header*>(p) - 1;
    if (h->tag) {
        dos_free(static_cast<uint16_t>(h->tag));
        return;
    }
    release(reinterpret_cast<FreeBlock*>(h));
}

void* calloc(size_t n, size_t size) {
    if (size && n > 0x9FFFFu / size) return nullptr;
    void* p = malloc(n * size);
    if (p) std::memset(p, 0, n * size);
    return p;
}

void* realloc(void* p, size_t size) {
    if (!p) return malloc(size);
    const Header* h = static_cast<Header*>(p) - 1;
    const size_t have = h->size - sizeof(Header);
    if (size <= have) return p;
    void* q = malloc(size);
    if (!q) return nullptr;
    std::memcpy(q, p, have);
    free(p);
    return q;
}

}  // extern "C"
