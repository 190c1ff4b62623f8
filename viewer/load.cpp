// Loading: the whole file becomes the line store, read byte by byte through a
// buffered reader, as a plain text file or as an encoded help file.
#include <unistd.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/dos/dos.h"
#include "viewer/help_format.h"
#include "viewer/reader.h"
#include "viewer/viewer.h"

namespace viewer {

namespace {

constexpr int kCR = '\r';
constexpr int kLF = '\n';

[[noreturn]] void refuse(const std::string& message) {
    console_write(message);
    console_beep();
    leave_after_error();
}

// Expands a finished line and appends it to the store, refusing a line too wide and
// a store larger than the line limit.
void store_line(std::string_view raw, long limit) {
    std::string line = expand_line(raw);
    if (line.size() > kMaxLineLength)
        refuse("Sorry, " + v.display_name + " contains lines too wide\r\n" +
               "  for this quick file-viewer.\r\n");
    v.lines.push_back(std::move(line));
    const long count = static_cast<long>(v.lines.size());
    if (count > limit)
        refuse("Sorry, " + v.display_name + " is too large to view (over " +
               std::to_string(count) + " lines!)\r\n" +
               "  With your free memory, this file-viewer can handle only smaller files.\r\n");
}

void append(std::string& raw, int c) {
    if (raw.size() < kMaxRawLine) raw += static_cast<char>(c);
}

// A carriage return or a line feed ends a line; the character after a carriage
// return (normally its line feed) is dropped. The text between line ends is taken a
// buffer's run at a time.
void read_plain(DosReader& in, long limit) {
    std::string raw;
    raw.reserve(kMaxRawLine);
    bool pending = false;
    for (;;) {
        const std::string_view chunk = in.chunk();
        if (chunk.empty()) {
            if (pending) store_line(raw, limit);
            return;
        }
        std::size_t end = 0;
        while (end < chunk.size() && chunk[end] != kCR && chunk[end] != kLF) ++end;
        if (end > 0) {
            raw.append(chunk.data(), std::min(end, kMaxRawLine - raw.size()));
            pending = true;
        }
        in.skip(end);
        if (end == chunk.size()) continue;
        in.skip(1);
        if (chunk[end] == kCR) in.get();
        store_line(raw, limit);
        raw.clear();
        pending = false;
    }
}

// Each line: a key byte, then bytes stored as (character + key) mod 256, up to the
// reserved end-of-line byte or a decoded carriage return or line feed. A key that is
// itself a carriage return or line feed stands for an empty line.
void read_encoded(DosReader& in, long limit) {
    std::string raw;
    raw.reserve(kMaxRawLine);
    for (;;) {
        const int key = in.get();
        if (key == DosReader::kEnd) return;
        raw.clear();
        if (key != kCR && key != kLF) {
            for (;;) {
                const int b = in.get();
                if (b == DosReader::kEnd) {
                    store_line(raw, limit);
                    return;
                }
                if (b == kHelpEndOfLine) break;
                const int c = (b - key) & 0xFF;
                if (c == kCR || c == kLF) break;
                append(raw, c);
            }
        }
        store_line(raw, limit);
    }
}

}  // namespace

// The free memory is the host memory that is free for the line store right now, but
// at most what kMaxLineLimit lines need, so that line numbers stay legible in the
// read-out.
long line_limit() {
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long page_size = sysconf(_SC_PAGESIZE);
    // No measure at all: the limit of a machine whose free memory cannot be told.
    if (pages < 0 || page_size < 0) return kFallbackLineLimit;
    const long long free_bytes = std::min<long long>(static_cast<long long>(pages) * page_size,
                                                     kMaxLineLimit * kBytesPerLine);
    return static_cast<long>(free_bytes / kBytesPerLine);
}

// A tab becomes 8 blanks wherever it stands; every other control character one blank.
std::string expand_line(std::string_view raw) {
    bool plain = true;
    for (char ch : raw) plain &= static_cast<unsigned char>(ch) >= 32;
    if (plain) return std::string(raw);
    std::string line;
    line.reserve(raw.size());
    for (char ch : raw) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\t')
            line.append(kTabWidth, ' ');
        else
            line += c < 32 ? ' ' : ch;
        if (line.size() >= kMaxRawLine) break;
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
    {
        DosReader in(handle);
        if (v.encoded)
            read_encoded(in, limit);
        else
            read_plain(in, limit);
        if (in.error() != dos::OK)
            refuse("Sorry, " + v.display_name + " could not be read.\r\n");
    }
    if (v.lines.empty()) v.lines.emplace_back(" ");
}

}  // namespace viewer
