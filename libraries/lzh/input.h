// Where the decoder takes a member's compressed bytes from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace lzh {

class Input {
public:
    virtual ~Input() = default;
    // Up to `max` (at least 1) next bytes of the archive; the view stays valid until
    // the next call. An empty view means the archive has ended.
    virtual std::span<const uint8_t> next(size_t max) = 0;
};

// Input over bytes in memory.
class MemoryInput final : public Input {
public:
    explicit MemoryInput(std::span<const uint8_t> data) : data_(data) {}
    std::span<const uint8_t> next(size_t max) override {
        size_t n = max < data_.size() ? max : data_.size();
        auto chunk = data_.first(n);
        data_ = data_.subspan(n);
        return chunk;
    }

private:
    std::span<const uint8_t> data_;
};

}  // namespace lzh
