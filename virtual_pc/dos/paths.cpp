// DOS paths: drive letters, "." and "..", relative paths, the 8.3 cut and the fully
// qualified form (INT 21h/60h).
#include <cstring>

#include "virtual_pc/dos/internal.h"

namespace dos::detail {

std::string DosPath::text() const {
    std::string s;
    s += static_cast<char>('A' + drive);
    s += ":\\";
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) s += '\\';
        s += parts[i];
    }
    return s;
}

DosPath DosPath::parent() const {
    DosPath p = *this;
    if (!p.parts.empty()) p.parts.pop_back();
    return p;
}

bool cut_83(std::string_view name, bool wildcards, std::string& out) {
    out.clear();
    size_t dot = name.find('.');
    std::string_view base = name.substr(0, dot);
    std::string_view ext = dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
    if (ext.find('.') != std::string_view::npos) return false;
    if (base.empty()) return false;
    auto ok = [&](unsigned char c) { return valid_dos_char(c) || (wildcards && (c == '*' || c == '?')); };
    for (unsigned char c : base)
        if (!ok(c)) return false;
    for (unsigned char c : ext)
        if (!ok(c)) return false;
    out = upper(base.substr(0, 8));
    if (!ext.empty()) {
        out += '.';
        out += upper(ext.substr(0, 3));
    }
    return true;
}

std::vector<std::string> current_parts(int drive) {
    std::vector<std::string> parts;
    if (drive < 0 || drive >= 26) return parts;
    const char* cwd = state().cwd[drive];
    size_t len = strnlen(cwd, machine::kMaxDirLen + 1);
    if (len > machine::kMaxDirLen) return parts;  // damaged: take the root
    std::string_view s(cwd, len);
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == '\\') ++i;
        size_t j = i;
        while (j < s.size() && s[j] != '\\') ++j;
        if (j > i) {
            std::string name;
            if (!cut_83(s.substr(i, j - i), false, name)) return {};
            parts.push_back(std::move(name));
        }
        i = j;
    }
    return parts;
}

int qualify(std::string_view path, bool wildcards, DosPath& out) {
    out = DosPath{};
    int drive = state().current_drive;
    if (path.size() >= 2 && path[1] == ':') {
        const char letter = machine::ascii_upper(path[0]);
        if (letter < 'A' || letter > 'Z') return E_PATH_NOT_FOUND;
        drive = letter - 'A';
        path.remove_prefix(2);
    }
    if (!drive_exists(drive)) return E_PATH_NOT_FOUND;
    out.drive = drive;
    bool absolute = !path.empty() && (path[0] == '\\' || path[0] == '/');
    if (!absolute) out.parts = current_parts(drive);

    // Split at both separators; empty names (doubled or trailing separators) are
    // skipped, "." stays, ".." goes up and may not go above the root.
    std::vector<std::string_view> names;
    size_t i = 0;
    while (i <= path.size()) {
        size_t j = path.find_first_of("\\/", i);
        if (j == std::string_view::npos) j = path.size();
        if (j > i) names.push_back(path.substr(i, j - i));
        i = j + 1;
    }
    for (size_t k = 0; k < names.size(); ++k) {
        std::string_view n = names[k];
        bool last = k + 1 == names.size();
        if (n == ".") continue;
        if (n == "..") {
            if (out.parts.empty()) return E_PATH_NOT_FOUND;
            out.parts.pop_back();
            continue;
        }
        std::string cut;
        if (!cut_83(n, wildcards && last, cut)) return E_PATH_NOT_FOUND;
        out.parts.push_back(std::move(cut));
    }
    if (out.text().size() > kMaxPath) return E_PATH_NOT_FOUND;
    return OK;
}

}  // namespace dos::detail

namespace dos {

int truename(std::string_view path, std::string& out) {
    detail::ServiceEntry entry;
    out.clear();
    if (path.size() >= 2 && path[1] == ':') {
        int letter = static_cast<unsigned char>(path[0]) & ~0x20;
        if (letter < 'A' || letter > 'Z' || !detail::drive_exists(letter - 'A')) return E_INVALID_DRIVE;
    }
    detail::DosPath p;
    int rc = detail::qualify(path, true, p);
    if (rc) return rc;
    // A wildcard name comes back in DOS's "?" form: "*.*" is "????????.???".
    if (!p.parts.empty() && has_wildcards(p.leaf())) {
        std::string fcb = fcb_form(p.leaf());
        std::string name = fcb.substr(0, 8), ext = fcb.substr(8);
        while (!name.empty() && name.back() == ' ') name.pop_back();
        while (!ext.empty() && ext.back() == ' ') ext.pop_back();
        p.parts.back() = ext.empty() ? name : name + "." + ext;
        if (p.text().size() > kMaxPath) return E_PATH_NOT_FOUND;
    }
    rc = detail::drive_checks(detail::Op::query, p.drive, p.text());
    if (rc) return rc;
    out = p.text();
    return OK;
}

}  // namespace dos
