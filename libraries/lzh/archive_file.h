// The archive, read through DOS in large buffered chunks: bytes one at a time for the
// headers, runs of bytes for stored members, and chunks handed to the decoder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "libraries/lzh/input.h"

namespace extractor {

class ArchiveFile final : public lzh::Input {
public:
    ArchiveFile();
    ~ArchiveFile() override;
    ArchiveFile(const ArchiveFile&) = delete;
    ArchiveFile& operator=(const ArchiveFile&) = delete;

    int open(std::string_view path);  // DOS error code
    int read_byte();  // -1 at the end of the archive
    size_t read(uint8_t* to, size_t count);  // fewer at the end of the archive
    // Moves forward; false (and at the end) when the archive ends first.
    bool skip(uint64_t count);
    std::span<const uint8_t> next(size_t max) override;

private:
    bool fill();
    int handle_ = -1;
    std::vector<uint8_t> buffer_;
    size_t pos_ = 0;
    size_t len_ = 0;
    uint64_t size_ = 0;  // the archive's size
    uint64_t buffer_end_ = 0;  // archive offset just after the buffered bytes
};

}  // namespace extractor
