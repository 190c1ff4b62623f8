// Directory search (INT 21h/4Eh, 4Fh). find_first takes a snapshot of every matching
// entry, so nested searches and deletions during a search behave; find_next hands the
// snapshot out in order: the volume label (in a root, with mask bit 3), "." and ".."
// (except in a root), then the entries sorted by DOS name.
//
// The snapshot is made from the directory's cached listing and what earlier searches
// learnt of its entries (hostfs.cpp): a directory changed on the host is listed again,
// and anything changed through DOS makes the entries' attributes, sizes and dates be
// read from the host again. The subdirectories of a directory listed afresh are read
// ahead by helper threads (read_ahead.cpp), for a walk that goes into them next.
#include "virtual_pc/dos/internal.h"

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
    if (l.size() > 8) l.insert(8, 1, '.');
    return l;
}

// An entry is returned when its hidden, system and directory bits are all in the mask.
bool mask_allows(uint8_t attr, uint8_t mask) {
    return ((attr & (A_HIDDEN | A_SYSTEM | A_DIRECTORY)) & ~mask) == 0;
}

// "." or "..": a directory entry with the date of the directory it stands for.
void add_dot_entry(std::vector<DirEntry>& out, const char* name, bool dated, time_t mtime) {
    DirEntry& e = out.emplace_back();
    e.name = name;
    e.attr = A_DIRECTORY;
    if (dated) pack_time(mtime, e.time, e.date);
}

}  // namespace

int find_first(std::string_view pattern, uint8_t attr_mask, Search& search, DirEntry& entry) {
    ServiceEntry service;
    search.impl = std::make_unique<Search::Impl>();
    entry = DirEntry{};
    Located f;
    int rc = locate_pattern(pattern, Op::find, E_NO_MORE_FILES, f);
    if (rc) return rc;
    const int drive = f.path.drive;
    const std::string& pat = f.path.leaf();
    const Resolved& rd = f.at;  // the directory searched
    const bool root = f.path.parts.size() == 1;
    // The directory's fd for the host reads, opened when an entry is not known yet.
    HostFd dirfd;

    std::vector<DirEntry>& out = search.impl->entries;
    const std::string& label = config().drives[drive].label;
    if ((attr_mask & A_LABEL) && root && !label.empty() && wildcard_match(pat, label_name(label))) {
        DirEntry e;
        e.name = label_name(label);
        e.attr = A_LABEL;
        time_t mtime;
        if (listing_mtime(drive, rd.rel, mtime)) pack_time(mtime, e.time, e.date);
        out.push_back(std::move(e));
    }
    // The listing first, so that the reads below can use the fd it was read through.
    const std::vector<HostEntry>* list = nullptr;
    time_t dir_mtime = 0;
    bool dir_dated = false;
    if (attr_mask != A_LABEL && has_wildcards(pat)) {
        list = list_directory(drive, rd.rel, dirfd, dir_mtime);
        dir_dated = list != nullptr;
    }
    // Listed afresh: a walk may be about to go into its subdirectories.
    const bool listed_now = list && dirfd.valid();
    if (attr_mask != A_LABEL) {
        if (!root && (attr_mask & A_DIRECTORY)) {
            if (wildcard_match(pat, ".")) {
                if (!dir_dated) dir_dated = listing_mtime(drive, rd.rel, dir_mtime);
                add_dot_entry(out, ".", dir_dated, dir_mtime);
            }
            // The directory holding this one, as the resolve above checked it.
            if (wildcard_match(pat, "..")) add_dot_entry(out, "..", true, rd.parent_mtime);
        }
        // The matching entries, read from the host where not known yet. A directory
        // listed as one is left out without a read when the mask takes none.
        std::vector<const HostEntry*> matching;
        if (has_wildcards(pat)) {
            if (list) {
                matching.reserve(list->size());
                const bool dirs_wanted = attr_mask & A_DIRECTORY;
                const std::string form = fcb_form(pat);
                for (const HostEntry& h : *list)
                    if ((dirs_wanted || !h.dir) && fcb_match(form, h.dos)) matching.push_back(&h);
            }
        } else if (const HostEntry* h = find_entry(drive, rd.rel, pat)) {
            matching.push_back(h);
        } else if (device_of(pat) != Device::none) {
            // A device is found in every directory, as DOS finds it.
            DirEntry e;
            e.name = pat;
            pack_time(static_cast<time_t>(now_ms() / 1000), e.time, e.date);
            out.push_back(std::move(e));
        }
        learn_entries(drive, rd.rel, dirfd, matching);
        // The ordinary subdirectories of a directory listed afresh by a search that takes
        // directories are read ahead, in DOS order: a walker goes into them next.
        if (listed_now && (attr_mask & A_DIRECTORY)) {
            std::vector<std::string> below;
            for (const HostEntry* h : matching)
                if (h->dir && !h->stale && h->info_ok && h->info.dir &&
                    !(h->info.attr & (A_HIDDEN | A_SYSTEM)))
                    below.push_back(join_rel(rd.rel, h->host));
            read_ahead(drive, below);
        }
        out.reserve(out.size() + matching.size());
        for (const HostEntry* h : matching) {
            const HostInfo& info = h->info;
            if (!h->info_ok || !mask_allows(info.attr, attr_mask)) continue;
            DirEntry& e = out.emplace_back();
            e.attr = info.attr;
            e.time = info.time;
            e.date = info.date;
            e.size = info.size;
            e.name = h->dos;
        }
    }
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
