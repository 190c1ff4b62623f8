#include "libraries/lzh/archive_file.h"

#include <algorithm>
#include <cstring>

#include "interface/dos/dos.h"

namespace extractor {

namespace {
constexpr size_t BUFFER_SIZE = 64 * 1024;
}

ArchiveFile::ArchiveFile() : buffer_(BUFFER_SIZE) {}

ArchiveFile::~ArchiveFile() {
    if (handle_ >= 0) dos::close(handle_);
}

int ArchiveFile::open(std::string_view path) {
    int handle = -1;
    int error = dos::open(path, dos::O_READ, handle);
    if (error != dos::OK) return error;
    handle_ = handle;
    uint32_t end = 0, start = 0;
    if (dos::seek(handle_, 0, dos::SEEK_FROM_END, end) == dos::OK) size_ = end;
    dos::seek(handle_, 0, dos::SEEK_FROM_START, start);
    return dos::OK;
}

bool ArchiveFile::fill() {
    pos_ = len_ = 0;
    if (handle_ < 0) return false;
    uint32_t done = 0;
    if (dos::read(handle_, buffer_.data(), static_cast<uint32_t>(buffer_.size()), done) != dos::OK)
        return false;
    len_ = done;
    buffer_end_ += done;
    return len_ > 0;
}

int ArchiveFile::read_byte() {
    if (pos_ == len_ && !fill()) return -1;
    return buffer_[pos_++];
}

size_t ArchiveFile::read(uint8_t* to, size_t count) {
    size_t done = 0;
    while (done < count) {
        if (pos_ == len_ && !fill()) break;
        size_t n = std::min(count - done, len_ - pos_);
        std::memcpy(to + done, buffer_.data() + pos_, n);
        pos_ += n;
        done += n;
    }
    return done;
}

bool ArchiveFile::skip(uint64_t count) {
    if (count <= len_ - pos_) {
        pos_ += static_cast<size_t>(count);
        return true;
    }
    const uint64_t here = buffer_end_ - (len_ - pos_);
    uint64_t target = here + count;
    bool whole = true;
    if (target > size_) {
        target = std::max(here, size_);
        whole = false;
    }
    // DOS seeks take a signed 32-bit offset: move from the buffer's end in steps.
    uint64_t at = buffer_end_;
    uint32_t position = 0;
    while (at != target) {
        int64_t step = static_cast<int64_t>(target) - static_cast<int64_t>(at);
        step = std::clamp<int64_t>(step, -(int64_t{1} << 30), int64_t{1} << 30);
        if (dos::seek(handle_, static_cast<int32_t>(step), dos::SEEK_FROM_CURRENT, position) != dos::OK)
            return false;
        at = static_cast<uint64_t>(static_cast<int64_t>(at) + step);
    }
    buffer_end_ = target;
    pos_ = len_ = 0;
    return whole;
}

std::span<const uint8_t> ArchiveFile::next(size_t max) {
    if (pos_ == len_ && !fill()) return {};
    size_t n = std::min(max, len_ - pos_);
    std::span<const uint8_t> chunk(buffer_.data() + pos_, n);
    pos_ += n;
    return chunk;
}

}  // namespace extractor
