#include "viewer/reader.h"

#include "platform/dos/dos.h"

namespace viewer {

namespace {
constexpr uint32_t kBufferSize = 64 * 1024;
}

DosReader::DosReader(int handle) : handle_(handle), buffer_(kBufferSize) {}

DosReader::~DosReader() { dos::close(handle_); }

bool DosReader::fill() {
    if (at_end_) return false;
    uint32_t done = 0;
    const int rc = dos::read(handle_, buffer_.data(), kBufferSize, done);
    if (rc != dos::OK) error_ = rc;
    if (rc != dos::OK || done == 0) {
        at_end_ = true;
        return false;
    }
    pos_ = 0;
    length_ = done;
    return true;
}

}  // namespace viewer
