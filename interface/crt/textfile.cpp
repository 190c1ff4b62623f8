// Text-mode files over DOS handles: CR LF or LF line ends, Ctrl-Z ends the text.
#include "interface/crt/crt.h"
#include "interface/dos/dos.h"

namespace crt {

// Turns reads and writes on DOS handles into text with '\n' line ends. The open calls close the
// previous file first; read_line then takes characters from get, which calls fill when buffer_
// runs out, while write goes straight to the handle. error_ keeps a read, write or close failure
// until the next successful open, and close returns it.
TextFile::~TextFile() { close(); }

TextFile::TextFile(TextFile&& o) noexcept { *this = std::move(o); }

TextFile& TextFile::operator=(TextFile&& o) noexcept {
    if (this != &o) {
        close();
        handle_ = o.handle_;
        writing_ = o.writing_;
        eof_ = o.eof_;
        error_ = o.error_;
        buffer_ = std::move(o.buffer_);
        pos_ = o.pos_;
        // The source gives up the handle, so its destructor closes nothing and the file has one
        // owner.
        o.handle_ = -1;
    }
    return *this;
}

int TextFile::open_read(std::string_view path) {
    close();
    int h;
    int rc = dos::open(path, dos::O_READ, h);
    if (rc != 0) return rc;
    handle_ = h;
    writing_ = false;
    eof_ = false;
    error_ = 0;
    buffer_.clear();
    pos_ = 0;
    return 0;
}

int TextFile::open_write(std::string_view path) {
    close();
    int h;
    int rc = dos::create(path, 0, h);
    if (rc != 0) return rc;
    handle_ = h;
    writing_ = true;
    error_ = 0;
    buffer_.clear();
    return 0;
}

int TextFile::open_append(std::string_view path) {
    close();
    int h;
    int rc = dos::open(path, dos::O_WRITE, h);
    if (rc == dos::E_FILE_NOT_FOUND) return open_write(path);
    if (rc != 0) return rc;
    uint32_t pos;
    dos::seek(h, 0, dos::SEEK_FROM_END, pos);
    handle_ = h;
    writing_ = true;
    error_ = 0;
    buffer_.clear();
    return 0;
}

bool TextFile::fill() {
    if (eof_ || handle_ < 0) return false;
    char chunk[8192];
    uint32_t got = 0;
    int rc = dos::read(handle_, chunk, sizeof chunk, got);
    if (rc != 0 || got == 0) {
        if (rc != 0) error_ = rc;
        eof_ = true;
        return false;
    }
    // Drops only what get has consumed, so a CR still waiting at pos_ moves to index 0 and the new
    // bytes follow it.
    buffer_.erase(0, pos_);
    pos_ = 0;
    buffer_.append(chunk, got);
    return true;
}

int TextFile::get() {
    for (;;) {
        if (pos_ < buffer_.size()) {
            char c = buffer_[pos_];
            // Setting eof_ and clearing the buffer makes later calls return -1 too, even when
            // bytes follow the Ctrl-Z.
            if (c == 0x1A) {
                eof_ = true;
                buffer_.clear();
                pos_ = 0;
                return -1;
            }
            if (c == '\r') {
                // A CR that ends the buffer needs the next byte to tell CR LF from a lone CR; when
                // no more can be read, the CR is returned as it is.
                if (pos_ + 1 >= buffer_.size() && !fill()) {
                    ++pos_;
                    return '\r';
                }
                if (buffer_[pos_ + 1] == '\n') {
                    pos_ += 2;
                    return '\n';
                }
            }
            ++pos_;
            return static_cast<unsigned char>(c);
        }
        if (!fill()) return -1;
    }
}

bool TextFile::read_line(std::string& line) {
    line.clear();
    int c = get();
    if (c < 0) return false;
    // A last line without a line end still counts: "A\nB" gives "A", then "B", then false.
    while (c >= 0 && c != '\n') {
        line += static_cast<char>(c);
        c = get();
    }
    return true;
}

bool TextFile::write(std::string_view text) {
    if (handle_ < 0 || !writing_) return false;
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    uint32_t done = 0;
    int rc = dos::write(handle_, out.data(), static_cast<uint32_t>(out.size()), done);
    // A short count without an error code is how DOS reports a full disk.
    if (rc != 0 || done != out.size()) {
        error_ = rc != 0 ? rc : dos::E_DISK_FULL;
        return false;
    }
    return true;
}

int TextFile::close() {
    if (handle_ < 0) return error_;
    int rc = dos::close(handle_);
    handle_ = -1;
    if (error_ == 0) error_ = rc;
    return error_;
}

}  // namespace crt
