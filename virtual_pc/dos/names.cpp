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

bool name_may_be_kept(std::string_view host) {
    if (!host_name_is_83(host)) return true;
    for (unsigned char c : host)
        if (c >= 'a' && c <= 'z') return true;
    return device_of(host) != Device::none;
}

bool kept_name_valid(std::string_view name) {
    const size_t tilde = name.find('~');
    return tilde != std::string_view::npos && tilde < name.find('.') && host_name_is_83(name) &&
           upper(name) == name && device_of(name) == Device::none;
}

namespace {

// A new mangled name for `host`, not in `taken`: the first two of its valid characters,
// four hex digits of a hash of the whole host name, ~N and the extension cut to three.
// `next_number` keeps, per stem and extension, the number to try first, so that many
// host names that hash alike do not try every number again.
std::string new_name(std::string_view h, const TakenNames& taken,
                     std::unordered_map<std::string, int>& next_number) {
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
            next = n + 1;
            return candidate;
        }
    }
}

}  // namespace

void assign_dos_names(std::vector<NameSlot>& slots) {
    TakenNames taken(slots.size());
    // The names a slot may take in turn. The strings stay where they are while `taken`
    // views them: `dos` is assigned once per slot, and never again.
    auto take = [&](NameSlot& s, std::string name) {
        s.dos = std::move(name);
        if (taken.insert(s.dos)) return true;
        s.dos.clear();
        return false;
    };
    // Upper-case valid 8.3 names are their own DOS names, always: what DOS itself made.
    std::vector<NameSlot*> rest;
    for (NameSlot& s : slots) {
        s.given = false;
        s.dos.clear();
        if (name_may_be_kept(s.host) || !take(s, std::string(s.host))) rest.push_back(&s);
    }
    // Then the names kept with the files: first those given to this very file, then those
    // that came with a copy or a restore of it, each in host order while still free.
    for (const bool here : {true, false})
        for (NameSlot* s : rest)
            if (s->dos.empty() && s->kept_here == here && kept_name_valid(s->kept)) take(*s, s->kept);
    // Other valid 8.3 names (lower or mixed case) show upper-cased where that is free.
    for (NameSlot* s : rest)
        if (s->dos.empty() && host_name_is_83(s->host) && device_of(s->host) == Device::none)
            take(*s, upper(s->host));
    // The rest get new names, in host order.
    std::unordered_map<std::string, int> next_number;
    for (NameSlot* s : rest) {
        if (!s->dos.empty()) continue;
        take(*s, new_name(s->host, taken, next_number));
        s->given = true;
    }
}

std::vector<std::string> assign_dos_names(const std::vector<std::string>& hosts) {
    std::vector<NameSlot> slots(hosts.size());
    for (size_t i = 0; i < hosts.size(); ++i) slots[i].host = hosts[i];
    assign_dos_names(slots);
    std::vector<std::string> names;
    names.reserve(slots.size());
    for (NameSlot& s : slots) names.push_back(std::move(s.dos));
    return names;
}

bool fault_pattern_match(std::string_view pattern, std::string_view text) {
    // Iterative matcher with backtracking to the last "*".
    size_t p = 0, t = 0, star = std::string_view::npos, mark = 0;
    while (t < text.size()) {
        const bool same =
            p < pattern.size() && machine::ascii_upper(pattern[p]) == machine::ascii_upper(text[t]);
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
