// A buffered byte reader over a DOS file handle, so that loading a large file takes
// a few large reads instead of one DOS call per character.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace viewer {

class DosReader {
public:
    static constexpr int kEnd = -1;

    explicit DosReader(int handle);
    ~DosReader();
    DosReader(const DosReader&) = delete;
    DosReader& operator=(const DosReader&) = delete;

    // The next byte, or kEnd at the end of the file or after a read error.
    int get() {
        if (pos_ == length_ && !fill()) return kEnd;
        return buffer_[pos_++];
    }
    // The bytes buffered and not yet taken (refilled when none are left); empty at the
    // end of the file. skip() takes n of them.
    std::string_view chunk() {
        if (pos_ == length_ && !fill()) return {};
        return {reinterpret_cast<const char*>(buffer_.data()) + pos_, length_ - pos_};
    }
    void skip(std::size_t n) { pos_ += static_cast<uint32_t>(n); }
    int error() const { return error_; }   // DOS error code of a failed read, or 0

private:
    bool fill();
    int handle_;
    std::vector<uint8_t> buffer_;
    uint32_t pos_ = 0;
    uint32_t length_ = 0;
    bool at_end_ = false;
    int error_ = 0;
};

}  // namespace viewer
