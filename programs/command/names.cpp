// File names and patterns of the file commands: splitting a path into its directory
// and its last name, and DOS's rule for a target name with wildcards (COPY *.DOC *.BAK,
// REN *.TXT *.OLD): in each of the 8 and 3 fields a "?" takes the source's character at
// that place, a "*" the rest of the source's field, any other character stands for
// itself.
#include "programs/command/shell.h"

namespace command {
namespace {

void split_8_3(std::string_view name, std::string& base, std::string& ext) {
    size_t dot = name.find('.');
    base = std::string(name.substr(0, dot));
    ext = dot == std::string_view::npos ? std::string() : std::string(name.substr(dot + 1));
}

std::string apply_field(std::string_view source, std::string_view pattern, size_t width) {
    std::string out;
    for (size_t i = 0; i < pattern.size() && out.size() < width; ++i) {
        if (pattern[i] == '*') {
            if (i < source.size()) out += source.substr(i);
            break;
        }
        if (pattern[i] == '?') {
            if (i < source.size()) out += source[i];
        } else {
            out += pattern[i];
        }
    }
    if (out.size() > width) out.resize(width);
    return out;
}

}  // namespace

PathParts split_path(std::string_view path) {
    size_t at = path.find_last_of("\\:");
    if (at == std::string_view::npos) return {"", std::string(path)};
    return {std::string(path.substr(0, at + 1)), std::string(path.substr(at + 1))};
}

std::string join_path(std::string_view dir, std::string_view name) {
    if (dir.empty()) return std::string(name);
    char last = dir.back();
    return std::string(dir) + (last == '\\' || last == ':' ? "" : "\\") + std::string(name);
}

std::string apply_name_pattern(std::string_view source, std::string_view pattern) {
    std::string sbase, sext, pbase, pext;
    split_8_3(source, sbase, sext);
    split_8_3(pattern, pbase, pext);
    std::string base = apply_field(sbase, pbase, 8);
    std::string ext =
        pattern.find('.') == std::string_view::npos ? std::string() : apply_field(sext, pext, 3);
    return ext.empty() ? base : base + "." + ext;
}

}  // namespace command
