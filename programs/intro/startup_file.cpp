// The start-up file's text and the file work of its revision.
#include "programs/intro/startup_file.h"

#include <vector>

#include "interface/crt/crt.h"
#include "interface/dos/dos.h"

namespace intro {

namespace {

// RAII for a DOS handle.
struct DosFile {
    // -1 means no open file, so the destructor closes nothing when open or create has failed.
    int handle = -1;
    ~DosFile() {
        if (handle >= 0) dos::close(handle);
    }
};

// The result is a view into `text` and must not outlive it.
std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

std::optional<std::string> read_whole(const std::string& path) {
    DosFile f;
    if (dos::open(path, dos::O_READ, f.handle) != dos::OK) return std::nullopt;
    std::string text;
    std::vector<char> piece(4096);
    for (;;) {
        uint32_t done = 0;
        if (dos::read(f.handle, piece.data(), static_cast<uint32_t>(piece.size()), done) != dos::OK)
            return std::nullopt;
        // Only a read of 0 bytes ends the file; a short read just adds its `done` bytes.
        if (done == 0) return text;
        text.append(piece.data(), done);
    }
}

bool write_whole(const std::string& path, std::string_view text) {
    remove_any(path);
    bool written = false;
    {
        DosFile f;
        if (dos::create(path, 0, f.handle) != dos::OK) return false;
        uint32_t done = 0;
        // DOS reports a full disk as a successful write with fewer bytes, so the count must match
        // too.
        written = dos::write(f.handle, text.data(), static_cast<uint32_t>(text.size()), done) == dos::OK &&
                  done == text.size();
        const int handle = f.handle;
        // Disarms the destructor, which would otherwise close the same handle again.
        f.handle = -1;
        // The close stands first so that it also runs after a failed write.
        written = dos::close(handle) == dos::OK && written;
    }
    if (!written) remove_any(path);
    return written;
}

void remove_any(const std::string& path) {
    if (dos::remove_file(path) == dos::OK) return;
    if (dos::set_attributes(path, 0) == dos::OK) dos::remove_file(path);
}

std::optional<std::string> without_line(std::string_view text, std::string_view line) {
    const std::string wanted = crt::upper_case(line);
    std::string out;
    bool found = false;
    while (!text.empty()) {
        const size_t lf = text.find('\n');
        // The line feed belongs to its line: "A\nB" gives lengths 2 and 1, and a removed line
        // leaves no empty one.
        const size_t length = lf == std::string_view::npos ? text.size() : lf + 1;
        const std::string_view one = text.substr(0, length);
        text.remove_prefix(length);
        // The whole trimmed line must match; one with arguments or a leading REM stays.
        if (crt::upper_case(trimmed(one)) == wanted) {
            found = true;
            continue;
        }
        out.append(one);
    }
    // A text of nothing but that line gives an empty string, not nullopt.
    if (!found) return std::nullopt;
    return out;
}

}  // namespace intro
