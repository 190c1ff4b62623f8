// DOS names: the characters DOS takes, host names shown as 8.3 names (mangled where
// they do not fit), the 8.3 wildcard rule and the fault patterns.
#include <algorithm>
#include <bit>
#include <unordered_map>

#include "virtual_pc/dos/internal.h"

namespace dos::detail {

bool valid_dos_char(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return true;
    if (c >= 'a' && c <= 'z') return true;
    if (c >= '0' && c <= '9') return true;
    // The punctuation DOS allows in names. Blanks, control characters, the separators
    // and characters above 7Fh are refused (host names with them are mangled instead).
    static constexpr std::string_view kExtra = "!#$%&'()-@^_`{}~";
    return kExtra.find(static_cast<char>(c)) != std::string_view::npos;
}

bool host_name_is_83(std::string_view host) {
    size_t dot = host.find('.');
    std::string_view base = host.substr(0, dot);
    std::string_view ext = dot == std::string_view::npos ? std::string_view{} : host.substr(dot + 1);
    if (base.empty() || base.size() > 8) return false;
    if (dot != std::string_view::npos && (ext.empty() || ext.size() > 3)) return false;
    for (unsigned char c : base)
        if (!valid_dos_char(c)) return false;
    for (unsigned char c : ext)
        if (!valid_dos_char(c)) return false;
    return true;
}

Device device_of(std::string_view dos_name) {
    const std::string_view base = dos_name.substr(0, dos_name.find('.'));
    auto is = [base](std::string_view device) {
        if (base.size() != device.size()) return false;
        for (size_t i = 0; i < base.size(); ++i)
            if (machine::ascii_upper(base[i]) != device[i]) return false;
        return true;
    };
    if (is("CON")) return Device::con;
    if (is("NUL")) return Device::nul;
    if (is("PRN") || is("LPT1") || is("LPT2") || is("LPT3")) return Device::prn;
    if (is("AUX")) return Device::aux;
    return Device::none;
}

namespace {

// The name characters a mangled name keeps: valid DOS characters, upper-cased.
std::string clean(std::string_view s) {
    std::string out;
    for (unsigned char c : s)
        if (valid_dos_char(c) && c != '~') out += machine::ascii_upper(static_cast<char>(c));
    return out;
}

// 32-bit FNV-1a.
uint32_t fnv1a(std::string_view text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// The hash of a mangled name: FNV-1a of the host name, folded to 16 bits.
uint16_t name_hash(std::string_view host) {
    const uint32_t h = fnv1a(host);
    return static_cast<uint16_t>(h ^ (h >> 16));
}

// The DOS names given so far in one directory, to find a second host name with the same
// DOS name: a table of views of the names (which stay where they are while it is used),
// sized once for the directory and at most half full, so a lookup takes a probe or two
// and nothing is allocated per name.
class TakenNames {
public:
    explicit TakenNames(size_t names) : slots_(std::bit_ceil(2 * names + 2)) {}
    bool contains(std::string_view name) const { return !slots_[find(name)].empty(); }
    // Adds `name` (not empty); false when it is there already.
    bool insert(std::string_view name) {
        std::string_view& slot = slots_[find(name)];
        if (!slot.empty()) return false;
        slot = name;
        return true;
    }

private:
    // The slot holding `name`, or the empty slot where it would go.
    size_t find(std::string_view name) const {
        const size_t mask = slots_.size() - 1;
        size_t i = fnv1a(name) & mask;
        while (!slots_[i].empty() && slots_[i] != name) i = (i + 1) & mask;
        return i;
    }

    std::vector<std::string_view> slots_;
};

}  // namespace

std::vector<std::string> assign_dos_names(const std::vector<std::string>& hosts) {
    std::vector<std::string> names(hosts.size());
    TakenNames taken(hosts.size());
    std::vector<size_t> to_mangle;
    // Valid 8.3 names first: each keeps its upper-case form unless an earlier host name
    // already has it (names differing only in case) or it names a device.
    for (size_t i = 0; i < hosts.size(); ++i) {
        if (host_name_is_83(hosts[i])) {
            names[i] = upper(hosts[i]);
            if (device_of(names[i]) == Device::none && taken.insert(names[i])) continue;
            names[i].clear();
        }
        to_mangle.push_back(i);
    }
    // Then the others, in host order. Each gets the first two of its valid characters,
    // four hex digits of a hash of its host name and ~1: a name that depends on nothing
    // but the host name, so it never changes while the file exists, whatever is made,
    // renamed or deleted beside it. Only host names alike in those two characters, the
    // extension and the hash compete; the first in host order keeps ~1, the next ~2.
    std::unordered_map<std::string, int> next_number;
    for (size_t i : to_mangle) {
        std::string_view h = hosts[i];
        const uint16_t hash = name_hash(h);
        while (!h.empty() && h.front() == '.') h.remove_prefix(1);
        size_t dot = h.rfind('.');
        std::string base = clean(h.substr(0, dot));
        std::string ext = dot == std::string_view::npos ? std::string{} : clean(h.substr(dot + 1));
        if (ext.size() > 3) ext.resize(3);
        if (base.empty()) base = "_";
        static constexpr char kHex[] = "0123456789ABCDEF";
        std::string stem = base.substr(0, 2);
        for (int shift = 12; shift >= 0; shift -= 4) stem += kHex[(hash >> shift) & 0xF];
        int& next = next_number[stem + "." + ext];
        if (next == 0) next = 1;
        for (int n = next;; ++n) {
            std::string suffix = "~" + std::to_string(n);
            std::string b = stem.substr(0, 8 - suffix.size()) + suffix;
            std::string candidate = ext.empty() ? b : b + "." + ext;
            if (!taken.contains(candidate)) {
                names[i] = std::move(candidate);
                taken.insert(names[i]);
                next = n + 1;
                break;
            }
        }
    }
    return names;
}

bool fault_pattern_match(std::string_view pattern, std::string_view text) {
    // Iterative matcher with backtracking to the last "*".
    size_t p = 0, t = 0, star = std::string_view::npos, mark = 0;
    while (t < text.size()) {
        const bool same = p < pattern.size() && machine::ascii_upper(pattern[p]) == machine::ascii_upper(text[t]);
        if (p < pattern.size() && (pattern[p] == '?' || same)) {
            ++p;
            ++t;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = t;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace dos::detail
