// What halloc gave a DOS program: one block of memory larger than a segment, for a
// program that holds a whole file. The block is not cleared, and it is taken from the
// host in 2 MB pages where the host offers them, so that filling it costs a few page
// faults instead of one for every 4 KB; the part beyond the last whole 2 MB stays in
// small pages, so that the block never takes more memory than its size.
#pragma once

#include <cstddef>

namespace crt {

class HugeBuffer {
public:
    HugeBuffer() = default;
    ~HugeBuffer();
    HugeBuffer(HugeBuffer&& other) noexcept;
    HugeBuffer& operator=(HugeBuffer&& other) noexcept;
    HugeBuffer(const HugeBuffer&) = delete;
    HugeBuffer& operator=(const HugeBuffer&) = delete;

    // A block of `size` bytes in place of this one (whose contents go); false, with an
    // empty block, when the host has no memory for it.
    bool allocate(std::size_t size);
    // A larger block keeping the contents; false (this block unchanged) without memory.
    bool grow(std::size_t size);

    char* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    void release();
    char* map_ = nullptr;  // the host mapping, from which data_ is aligned
    std::size_t map_size_ = 0;
    char* data_ = nullptr;
    std::size_t size_ = 0;
};

// The memory a program could still take for large data right now, in bytes (on the
// virtual PC the host's free memory, on a real DOS the free memory DOS has), or -1 when
// it cannot be told.
long long free_memory();

}  // namespace crt
