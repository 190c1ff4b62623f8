// Directory search (INT 21h/4Eh, 4Fh). find_first takes a snapshot of every matching
// entry, so nested searches and deletions during a search behave; find_next hands the
// snapshot out in order: the volume label (in a root, with mask bit 3), "." and ".."
// (except in a root), then the entries sorted by DOS name.
//
// The snapshot is made from the directory's cached listing and what earlier searches
// learnt of its entries (hostfs.cpp): a directory changed on the host is listed again,
// and anything changed through DOS makes the entries' attributes, sizes and dates be
// read from the host again.
#include <fcntl.h>
#include <unistd.h>

#include "platform/dos/internal.h"

namespace dos {

struct Search::Impl {
    std::vector<DirEntry> entries;
    size_t next = 0;
};

Search::Search() = default;
Search::~Search() = default;
Search::Search(Search&&) noexcept = default;
Search& Search::operator=(Search&&) noexcept = default;

namespace {

using namespace detail;

// The label as a search shows it: up to 11 characters, a dot after the eighth.
std::string label_name(const std::string& label) {
    std::string l = upper(label.substr(0, 11));
    if (l.size() > 8) l = l.substr(0, 8) + "." + l.substr(8);
    return l;
}

// An entry is returned when its hidden, system and directory bits are all in the mask.
bool mask_allows(uint8_t attr, uint8_t mask) {
    return ((attr & (A_HIDDEN | A_SYSTEM | A_DIRECTORY)) & ~mask) == 0;
}

// "." or "..": a directory entry with the date of the directory it stands for.
void add_dot_entry(std::vector<DirEntry>& out, int drive, const std::string& rel, const char* name) {
    DirEntry e;
    e.name = name;
    e.attr = A_DIRECTORY;
    time_t mtime;
    if (listing_mtime(drive, rel, mtime)) pack_time(mtime, e.time, e.date);
    out.push_back(std::move(e));
}

}  // namespace

int find_first(std::string_view pattern, uint8_t attr_mask, Search& search, DirEntry& entry) {
    ServiceEntry service;
    search.impl = std::make_unique<Search::Impl>();
    entry = DirEntry{};
    DosPath p;
    int rc = qualify(pattern, true, p);
    if (rc) return rc;
    if (p.is_root()) return E_NO_MORE_FILES;
    rc = drive_checks(Op::find, p.drive, p.text());
    if (rc) return rc;
    DosPath dir = p.parent();
    const std::string pat = p.leaf();
    Resolved rd;
    rc = resolve(dir, rd);
    if (rc) return rc;
    if (!rd.exists || !rd.dir) return E_PATH_NOT_FOUND;
    // The directory's fd for the host reads, opened when an entry is not known yet.
    int dirfd = -1;

    std::vector<DirEntry>& out = search.impl->entries;
    bool root = dir.is_root();
    const std::string& label = config().drives[p.drive].label;
    if ((attr_mask & A_LABEL) && root && !label.empty() && wildcard_match(pat, label_name(label))) {
        DirEntry e;
        e.name = label_name(label);
        e.attr = A_LABEL;
        time_t mtime;
        if (listing_mtime(p.drive, rd.rel, mtime)) pack_time(mtime, e.time, e.date);
        out.push_back(std::move(e));
    }
    if (attr_mask != A_LABEL) {
        if (!root && (attr_mask & A_DIRECTORY)) {
            if (wildcard_match(pat, ".")) add_dot_entry(out, p.drive, rd.rel, ".");
            if (wildcard_match(pat, "..")) {
                Resolved up;
                if (resolve(dir.parent(), up) == OK) add_dot_entry(out, p.drive, up.rel, "..");
            }
        }
        auto take = [&](const HostEntry& h) {
            HostInfo info;
            if (!entry_info(h, p.drive, rd.rel, dirfd, info)) return;
            if (!mask_allows(info.attr, attr_mask)) return;
            DirEntry e;
            e.attr = info.attr;
            e.time = info.time;
            e.date = info.date;
            e.size = info.size;
            e.name = h.dos;
            out.push_back(std::move(e));
        };
        if (has_wildcards(pat)) {
            if (const auto* list = list_directory(p.drive, rd.rel)) {
                out.reserve(out.size() + list->size());
                for (const HostEntry& h : *list)
                    if (wildcard_match(pat, h.dos)) take(h);
            }
        } else if (const HostEntry* h = find_entry(p.drive, rd.rel, pat)) {
            take(*h);
        } else if (device_of(pat) != Device::none) {
            // A device is found in every directory, as DOS finds it.
            DirEntry e;
            e.name = pat;
            pack_time(static_cast<time_t>(now_ms() / 1000), e.time, e.date);
            out.push_back(std::move(e));
        }
    }
    if (dirfd >= 0) ::close(dirfd);
    if (out.empty()) return E_NO_MORE_FILES;
    entry = out[0];
    search.impl->next = 1;
    return OK;
}

int find_next(Search& search, DirEntry& entry) {
    ServiceEntry service;
    if (!search.impl || search.impl->next >= search.impl->entries.size()) return E_NO_MORE_FILES;
    entry = search.impl->entries[search.impl->next++];
    return OK;
}

}  // namespace dos
