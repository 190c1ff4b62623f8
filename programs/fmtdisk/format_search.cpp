// The FORMAT.COM search.
#include "programs/fmtdisk/format_search.h"

#include <string_view>

#include "interface/dos/dos.h"

namespace fmtdisk {

namespace {

constexpr std::string_view kFormatName = "FORMAT.COM";

// The full path of `candidate` when it names an existing file (not a directory).
std::string existing_file(const std::string& candidate) {
    std::string full;
    if (dos::truename(candidate, full) != dos::OK) return {};
    dos::Search search;
    dos::DirEntry entry;
    const uint8_t files = dos::A_READONLY | dos::A_HIDDEN | dos::A_SYSTEM;
    if (dos::find_first(full, files, search, entry) != dos::OK) return {};
    return full;
}

}  // namespace

std::string find_format_program() {
    std::string found = existing_file(std::string(kFormatName));
    if (!found.empty()) return found;

    const std::string path = dos::get_env("PATH");
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(';', start);
        if (end == std::string::npos) end = path.size();
        std::string directory = path.substr(start, end - start);
        start = end + 1;
        if (directory.empty()) continue;
        if (directory.back() != '\\' && directory.back() != ':') directory += '\\';
        found = existing_file(directory + std::string(kFormatName));
        if (!found.empty()) return found;
    }
    return {};
}

}  // namespace fmtdisk
