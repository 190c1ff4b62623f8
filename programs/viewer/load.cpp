// Loading: the whole file is read into one buffer and the line store made of pieces
// of it, as a plain text file or as an encoded help file. A line stays where it is in
// the buffer; control characters become blanks in place, and only a line that holds a
// tab is copied, expanded. Line ends are found sixteen bytes at a time where the
// processor has SSE2, else eight.
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "interface/crt/huge_buffer.h"
#include "interface/dos/dos.h"
#include "programs/viewer/help_format.h"
#include "programs/viewer/viewer.h"

namespace viewer {

namespace {

constexpr char kCR = '\r';
constexpr char kLF = '\n';

[[noreturn]] void refuse(const std::string& message) {
    console_write(message);
    console_beep();
    leave_after_error();
}

[[noreturn]] void refuse_too_wide() {
    refuse("Sorry, " + v.display_name + " contains lines too wide\r\n" + "  for this quick file-viewer.\r\n");
}

// Reads the whole file into v.text, its size in `size`, in pieces of kPiece bytes,
// and gives `read_so_far` each new size. False after a read error (or without memory
// for the file), with what was read before kept.
constexpr uint32_t kPiece = 256 * 1024;

template <typename ReadSoFar>
bool read_whole_file(int handle, std::size_t& size, ReadSoFar read_so_far) {
    uint32_t end = 0, start = 0;
    std::size_t capacity = 64 * 1024;
    if (dos::seek(handle, 0, dos::SEEK_FROM_END, end) == dos::OK &&
        dos::seek(handle, 0, dos::SEEK_FROM_START, start) == dos::OK)
        capacity = static_cast<std::size_t>(end) + 1;  // one more: a short read is the end
    size = 0;
    if (!v.text.allocate(capacity)) return false;
    for (;;) {
        // The file grew while it was read: a larger buffer.
        if (size == v.text.size() && !v.text.grow(2 * v.text.size())) return false;
        const uint32_t want = static_cast<uint32_t>(std::min<std::size_t>(v.text.size() - size, kPiece));
        uint32_t done = 0;
        if (dos::read(handle, v.text.data() + size, want, done) != dos::OK) return false;
        if (done == 0) return true;
        size += done;
        read_so_far(size);
    }
}

// Takes the line of `length` characters at `offset` of the buffer (at most 255 of the
// line's characters are kept) into the store: refuses a line too wide after tab
// expansion and a store larger than the line limit. `controls` tells whether the line
// may hold characters below 32.
void store_line(std::size_t offset, std::size_t length, bool controls, long limit) {
    length = std::min(length, kMaxRawLine);
    // Expansion never shortens a line.
    if (length > kMaxLineLength) refuse_too_wide();
    Line line{static_cast<uint32_t>(offset), static_cast<uint16_t>(length), false};
    if (controls) {
        char* raw = v.text.data() + offset;
        const bool tab = std::memchr(raw, '\t', length) != nullptr;
        if (!tab)
            for (std::size_t i = 0; i < length; ++i)
                if (static_cast<unsigned char>(raw[i]) < 32) raw[i] = ' ';
        if (tab) {
            const std::string expanded = expand_line(std::string_view(raw, length));
            if (expanded.size() > kMaxLineLength) refuse_too_wide();
            line = Line{static_cast<uint32_t>(v.expanded_text.size()), static_cast<uint16_t>(expanded.size()),
                        true};
            v.expanded_text += expanded;
        }
    }
    v.lines.push_back(line);
    const long count = static_cast<long>(v.lines.size());
    if (count > limit)
        refuse("Sorry, " + v.display_name + " is too large to view (over " + std::to_string(count) +
               " lines!)\r\n" +
               "  With your free memory, this file-viewer can handle only smaller files.\r\n");
}

// The first character below 32 (a line end, a tab, another control character) at or
// after `from`, or `size`. Eight bytes are looked at a time: a byte below 32 is one
// whose subtraction of 32 borrows while its top bit is clear; the lowest byte so marked
// is exact (a borrow only runs upwards).
std::size_t next_control(const char* text, std::size_t from, std::size_t size) {
    std::size_t i = from;
#if defined(__SSE2__)
    // A byte below 32 is one that the unsigned minimum with 31 leaves as it is.
    const __m128i limit = _mm_set1_epi8(31);
    for (; i + 16 <= size; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const auto marked =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(bytes, limit), bytes)));
        if (marked) return i + static_cast<std::size_t>(std::countr_zero(marked));
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        constexpr uint64_t kOnes = 0x0101010101010101u, kTops = 0x8080808080808080u;
        for (; i + 8 <= size; i += 8) {
            uint64_t w;
            std::memcpy(&w, text + i, 8);
            const uint64_t marked = (w - kOnes * 32) & ~w & kTops;
            if (marked) return i + static_cast<std::size_t>(std::countr_zero(marked)) / 8;
        }
    }
    for (; i < size; ++i)
        if (static_cast<unsigned char>(text[i]) < 32) return i;
    return size;
}

// A carriage return or a line feed ends a line; the character after a carriage
// return (normally its line feed) is dropped. A last line without a line end is kept.
// Takes the lines from `pos` on of the first `size` bytes, while they are fresh in the
// processor's cache: with `whole` all of them, else those whose end (and the character
// after a carriage return) has been read, and a line already too wide.
void split_plain(std::size_t& pos, std::size_t size, bool whole, long limit) {
    const char* text = v.text.data();
    while (pos < size) {
        const std::size_t start = pos;
        bool controls = false;
        std::size_t end = next_control(text, pos, size);
        while (end < size && text[end] != kCR && text[end] != kLF) {
            controls = true;
            end = next_control(text, end + 1, size);
        }
        const bool unfinished = end == size || (text[end] == kCR && end + 1 == size);
        if (!whole && unfinished && end - start <= kMaxLineLength) return;
        store_line(start, end - start, controls, limit);
        if (end == size) return;
        pos = end + (text[end] == kCR ? 2 : 1);
    }
}

// Each line: a key byte, then bytes stored as (character + key) mod 256, up to the
// reserved end-of-line byte or a decoded carriage return or line feed. A key that is
// itself a carriage return or line feed stands for an empty line. The lines are
// decoded in place: a line's characters never lie behind what is still to be read.
void split_encoded(std::size_t size, long limit) {
    unsigned char* text = reinterpret_cast<unsigned char*>(v.text.data());
    std::size_t in = 0, out = 0;
    while (in < size) {
        const unsigned char key = text[in++];
        const std::size_t start = out;
        bool controls = false;
        if (key != kCR && key != kLF) {
            while (in < size) {
                const unsigned char b = text[in++];
                if (b == kHelpEndOfLine) break;
                const auto c = static_cast<unsigned char>(b - key);
                if (c == kCR || c == kLF) break;
                if (out - start < kMaxRawLine) {
                    text[out++] = c;
                    controls |= c < 32;
                }
            }
        }
        store_line(start, out - start, controls, limit);
    }
}

}  // namespace

// The free memory is the memory that is free for the line store right now, but at
// most what kMaxLineLimit lines need, so that line numbers stay legible in the
// read-out.
long line_limit() {
    const long long free_memory = crt::free_memory();
    // No measure at all: the limit of a machine whose free memory cannot be told.
    if (free_memory < 0) return kFallbackLineLimit;
    const long long free_bytes = std::min<long long>(free_memory, kMaxLineLimit * kBytesPerLine);
    return static_cast<long>(free_bytes / kBytesPerLine);
}

// A tab becomes 8 blanks wherever it stands; every other control character one blank.
std::string expand_line(std::string_view raw) {
    std::string line;
    line.reserve(std::min(raw.size(), kMaxRawLine) + kTabWidth);
    // The characters up to each control character as they are, then its blanks.
    for (std::size_t i = 0; line.size() < kMaxRawLine;) {
        const std::size_t control = next_control(raw.data(), i, raw.size());
        line.append(raw.data() + i, control - i);
        if (control == raw.size()) break;
        line.append(raw[control] == '\t' ? kTabWidth : 1, ' ');
        i = control + 1;
    }
    if (line.size() > kMaxRawLine) line.resize(kMaxRawLine);
    return line;
}

void load_file() {
    int handle = -1;
    const int rc = dos::open(v.full_path, dos::O_READ, handle);
    if (rc == dos::OK && dos::is_device(handle)) {
        // A device is no file to view: reading CON would wait for the keyboard.
        dos::close(handle);
        handle = -1;
    }
    if (rc != dos::OK || handle < 0) refuse("Sorry, " + v.display_name + " was not found.\r\n");

    const long limit = line_limit();
    console_write("Loading file...\r");
    std::size_t size = 0, pos = 0;
    const bool read_ok = read_whole_file(handle, size, [&](std::size_t so_far) {
        // Room for every line the file can hold up to the limit (each takes at least
        // its line end), taken once: the store is never copied while it fills.
        if (v.lines.capacity() == 0)
            v.lines.reserve(std::min<std::size_t>(v.text.size(), static_cast<std::size_t>(limit) + 1));
        if (!v.encoded) split_plain(pos, so_far, false, limit);
    });
    dos::close(handle);
    // What was read before an error is taken first: a line too wide or too many lines
    // in it are reported as such.
    if (v.encoded)
        split_encoded(size, limit);
    else
        split_plain(pos, size, true, limit);
    if (!read_ok) refuse("Sorry, " + v.display_name + " could not be read.\r\n");
    if (v.lines.empty()) {
        v.expanded_text.push_back(' ');
        v.lines.push_back(Line{0, 1, true});
    }
}

}  // namespace viewer
