// The heap: malloc and free, first fit in an address-ordered free list whose
// neighbours merge. Its memory comes from XMS where an XMS driver (HIMEM.SYS, DOSBox's
// own) is there: one extended-memory block of up to 4 MB, locked, reached at its linear
// address above 1 MB with the A20 line on, and given back when the program ends. So
// conventional memory stays free for the programs a program runs. Without XMS, or when
// its block is full, the heap takes 64 KB pieces of conventional memory from DOS
// (INT 21h/48h) as it grows, and a block of 32 KB or more is a DOS block of its own that
// goes back to DOS when freed.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "real_dos/runtime/real_mode.h"

namespace {

struct Header {
    uint32_t size;  // bytes, header included, a multiple of 8
    uint32_t tag;  // allocated: the DOS segment of a block of its own, or 0
};
struct FreeBlock {
    uint32_t size;
    FreeBlock* next;
};
static_assert(sizeof(Header) == 8 && sizeof(FreeBlock) == 8);

constexpr uint32_t kOwnBlock = 32768;
constexpr uint16_t kPiece = 0x1000;  // paragraphs: 64 KB
constexpr uint16_t kXmsMostKb = 4096;
constexpr size_t kLargest = size_t{kXmsMostKb} * 1024;
FreeBlock* free_list = nullptr;

}  // namespace

// The XMS driver's entry (segment << 16 | offset) and the program's block, locked and
// with A20 on (handle 0: none), in the real-mode data: the program's terminate address
// gives the block back when DOS ends the program (start16.S).
extern "C" uint32_t __rm_xms_entry;
extern "C" uint16_t __rm_xms_handle;

namespace {

bool xms_tried = false;

real_dos::Regs xms_call(uint16_t ax, uint16_t dx = 0) {
    real_dos::Regs r;
    r.eax = ax;
    r.edx = dx;
    real_dos::far_call(static_cast<uint16_t>(__rm_xms_entry >> 16), static_cast<uint16_t>(__rm_xms_entry), r);
    return r;
}

void release(FreeBlock* block);

// The XMS block, once: true when the heap got one.
bool take_xms() {
    if (xms_tried) return false;
    xms_tried = true;
    real_dos::Regs r;
    r.eax = 0x4300;
    real_dos::interrupt(0x2F, r);
    if (r.al() != 0x80) return false;
    r = real_dos::Regs{};
    r.eax = 0x4310;
    real_dos::interrupt(0x2F, r);
    __rm_xms_entry = static_cast<uint32_t>(r.es) << 16 | r.bx();
    const real_dos::Regs largest = xms_call(0x0800);
    const uint16_t kb = largest.ax() < kXmsMostKb ? largest.ax() : kXmsMostKb;
    if (kb < 64) return false;
    const real_dos::Regs allocated = xms_call(0x0900, kb);
    if (allocated.ax() != 1) return false;
    const uint16_t handle = allocated.dx();
    const real_dos::Regs locked = xms_call(0x0C00, handle);
    const real_dos::Regs a20 = xms_call(0x0500);
    if (locked.ax() != 1 || a20.ax() != 1) {
        if (a20.ax() == 1) xms_call(0x0600);
        if (locked.ax() == 1) xms_call(0x0D00, handle);
        xms_call(0x0A00, handle);
        return false;
    }
    __rm_xms_handle = handle;
    const uint32_t address = static_cast<uint32_t>(locked.dx()) << 16 | locked.bx();
    auto* block = real_dos::linear<FreeBlock>((address + 7) & ~7u);
    block->size = (static_cast<uint32_t>(kb) * 1024 - ((8 - (address & 7)) & 7)) & ~7u;
    release(block);
    return true;
}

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
    if (take_xms()) return true;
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

namespace real_dos {

size_t free_heap_bytes() {
    if (!xms_tried) take_xms();
    size_t total = 0;
    for (const FreeBlock* b = free_list; b; b = b->next) total += b->size;
    return total;
}

void release_memory() {
    const uint16_t handle = __rm_xms_handle;
    if (!handle) return;
    __rm_xms_handle = 0;
    xms_call(0x0600);
    xms_call(0x0D00, handle);
    xms_call(0x0A00, handle);
}

}  // namespace real_dos

extern "C" {

void* malloc(size_t size) {
    if (!xms_tried) take_xms();
    if (size > kLargest) return nullptr;
    const uint32_t need = (static_cast<uint32_t>(size) + sizeof(Header) + 7) & ~7u;
    if (need < kOwnBlock || __rm_xms_handle) {
        if (void* p = take(need)) return p;
        if (need < kOwnBlock) return nullptr;
    }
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
    if (size && n > kLargest / size) return nullptr;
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
