/*
 * Holds a block of bytes in an anonymous mapping of its own, placed on a 2 MB boundary so that the
 * host can back it with huge pages. The mapping is larger than the block, so its address and size
 * are kept apart from the block's, for unmapping. Each mapping has one owner: a move empties its
 * source. Allocating discards the old contents, while growing copies them into a larger block and
 * moves that one in.
 */
#include "interface/crt/huge_buffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <utility>

namespace crt {

namespace {
constexpr std::size_t kHugePage = 2 * 1024 * 1024;
constexpr std::size_t kSmallPage = 4096;
}  // namespace

HugeBuffer::~HugeBuffer() { release(); }

HugeBuffer::HugeBuffer(HugeBuffer&& other) noexcept
    : map_(std::exchange(other.map_, nullptr)),
      map_size_(std::exchange(other.map_size_, 0)),
      data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)) {}

HugeBuffer& HugeBuffer::operator=(HugeBuffer&& other) noexcept {
    if (this != &other) {
        release();
        map_ = std::exchange(other.map_, nullptr);
        map_size_ = std::exchange(other.map_size_, 0);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

void HugeBuffer::release() {
    if (map_) ::munmap(map_, map_size_);
    map_ = data_ = nullptr;
    map_size_ = size_ = 0;
}

// The old block is gone even when this fails. Size 0 succeeds and leaves no block.
bool HugeBuffer::allocate(std::size_t size) {
    release();
    if (size == 0) return true;
    // Room to start the block on a 2 MB boundary; the mapping is never touched beyond
    // the block, so the slack costs no memory.
    const std::size_t pages = (size + kSmallPage - 1) / kSmallPage * kSmallPage;
    if (pages > SIZE_MAX - kHugePage) return false;
    void* m = ::mmap(nullptr, pages + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) return false;
    map_ = static_cast<char*>(m);
    map_size_ = pages + kHugePage;
    // Rounds up to the boundary: a mapping at 201000h gives a block at 400000h. The skipped part
    // is always under 2 MB, so the block still fits.
    const auto start = (reinterpret_cast<std::uintptr_t>(map_) + kHugePage - 1) & ~(kHugePage - 1);
    data_ = reinterpret_cast<char*>(start);
    size_ = size;
    // A hint only: a host without huge pages gives small ones.
    const std::size_t whole = size / kHugePage * kHugePage;
    if (whole > 0) ::madvise(data_, whole, MADV_HUGEPAGE);
    return true;
}

// Never shrinks. On failure the old block is untouched; on success its address changes, so
// pointers into it are no longer valid.
bool HugeBuffer::grow(std::size_t size) {
    if (size <= size_) return true;
    HugeBuffer larger;
    if (!larger.allocate(size)) return false;
    if (size_ > 0) std::memcpy(larger.data_, data_, size_);
    *this = std::move(larger);
    return true;
}

long long free_memory() {
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long page_size = sysconf(_SC_PAGESIZE);
    if (pages < 0 || page_size < 0) return -1;
    return static_cast<long long>(pages) * page_size;
}

}  // namespace crt
