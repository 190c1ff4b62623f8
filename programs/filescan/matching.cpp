// Whether a directory entry is taken: the include patterns (+A first, then +S) and the
// exclude patterns (-A, then -S), each compared as a name half and an extension half.
#include "programs/filescan/filescan.h"

namespace filescan {

namespace {

// The halves of a name, views into the name itself.
struct NameParts {
    std::string_view name;
    std::string_view extension;  // with its leading dot
};

// Splits a DOS file name: any drive or directory part is dropped, the name is cut to
// 8 characters and the extension (from the last dot, dot included) to 4.
NameParts split_name(std::string_view text) {
    for (std::size_t i = text.size(); i > 0; --i)
        if (text[i - 1] == '\\' || text[i - 1] == ':') {
            text.remove_prefix(i);
            break;
        }
    NameParts parts;
    const std::size_t dot = text.rfind('.');
    parts.name = text.substr(0, dot == std::string_view::npos ? text.size() : dot).substr(0, 8);
    if (dot != std::string_view::npos) parts.extension = text.substr(dot).substr(0, 4);
    return parts;
}

bool matches_any(const std::vector<std::string>& patterns, std::string_view name) {
    for (const std::string& pattern : patterns)
        if (name_matches(name, pattern)) return true;
    return false;
}

}  // namespace

bool wildcard_match(std::string_view text, std::string_view pattern) {
    std::size_t t = 0, p = 0;
    while (t < text.size() && p < pattern.size()) {
        if (pattern[p] == '*') {
            ++p;
            if (p == pattern.size()) return true;
            for (; t < text.size(); ++t)
                if (wildcard_match(text.substr(t), pattern.substr(p))) return true;
            return false;
        }
        if (pattern[p] != '?' && pattern[p] != text[t]) return false;
        ++t;
        ++p;
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size() && t == text.size();
}

bool name_matches(std::string_view name, std::string_view pattern) {
    NameParts want = split_name(pattern);
    if (want.name.empty()) want.name = "*";
    if (want.extension.empty()) want.extension = "*";
    NameParts have = split_name(name);
    if (have.extension.empty()) have.extension = ".";
    return wildcard_match(have.name, want.name) && wildcard_match(have.extension, want.extension);
}

int match_entry(const dos::DirEntry& entry) {
    const FileRequest& request = run.request;
    int verdict = 0;
    if (matches_any(request.plus_a_specs, entry.name))
        verdict = 1;
    else if (matches_any(request.plus_s_specs, entry.name))
        verdict = 2;
    if (verdict != 0 && matches_any(request.minus_a_specs, entry.name))
        verdict = -1;
    else if (verdict > 0 && matches_any(request.minus_s_specs, entry.name))
        verdict = -verdict;
    return verdict;
}

}  // namespace filescan
