// halloc's memory on a real DOS: a block of the heap (in XMS where there is XMS, else a
// DOS block of its own).
#include <cstdlib>
#include <cstring>

#include "interface/crt/huge_buffer.h"
#include "real_dos/runtime/real_mode.h"
#include "real_dos/runtime/runtime.h"

namespace crt {

HugeBuffer::~HugeBuffer() { release(); }

HugeBuffer::HugeBuffer(HugeBuffer&& other) noexcept
    : map_(other.map_), map_size_(other.map_size_), data_(other.data_), size_(other.size_) {
    other.map_ = other.data_ = nullptr;
    other.map_size_ = other.size_ = 0;
}

HugeBuffer& HugeBuffer::operator=(HugeBuffer&& other) noexcept {
    if (this != &other) {
        release();
        map_ = other.map_;
        map_size_ = other.map_size_;
        data_ = other.data_;
        size_ = other.size_;
        other.map_ = other.data_ = nullptr;
        other.map_size_ = other.size_ = 0;
    }
    return *this;
}

void HugeBuffer::release() {
    std::free(map_);
    map_ = data_ = nullptr;
    map_size_ = size_ = 0;
}

bool HugeBuffer::allocate(std::size_t size) {
    release();
    map_ = static_cast<char*>(std::malloc(size ? size : 1));
    if (!map_) return false;
    data_ = map_;
    map_size_ = size_ = size;
    return true;
}

bool HugeBuffer::grow(std::size_t size) {
    if (size <= size_) return true;
    char* bigger = static_cast<char*>(std::realloc(map_, size));
    if (!bigger) return false;
    map_ = data_ = bigger;
    map_size_ = size_ = size;
    return true;
}

}  // namespace crt

namespace crt {

long long free_memory() {
    // What the heap has free, and the largest block DOS could still give (INT 21h/48h
    // asking for too much answers with it).
    real_dos::Regs r;
    r.eax = 0x4800;
    r.ebx = 0xFFFF;
    real_dos::interrupt(0x21, r);
    const long long dos = r.carry() ? static_cast<long long>(r.bx()) * 16 : 0;
    return static_cast<long long>(real_dos::free_heap_bytes()) + dos;
}

}  // namespace crt
