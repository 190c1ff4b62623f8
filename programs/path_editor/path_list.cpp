// The entry list and the PATH statement built from it.
#include "programs/path_editor/path_list.h"

#include <algorithm>

#include "interface/crt/crt.h"

namespace path_editor {

int shown_count(const PathList& list) {
    return static_cast<int>(std::min<std::size_t>(list.entries.size(), kListPlaces));
}

// Reading a file can put more than 19 entries in the list, so the test is not for equality.
bool list_full(const PathList& list) { return list.entries.size() >= kListPlaces; }

char entry_letter(int position) { return static_cast<char>('A' + position - 1); }

void insert_entry(PathList& list, std::string text, int position) {
    // A position below 1 is caught before the cast, which would turn it into a huge number and
    // send the entry to the end instead of the front. Positions past the end append.
    const std::size_t at =
        position < 1 ? 0 : std::min(static_cast<std::size_t>(position - 1), list.entries.size());
    list.entries.insert(list.entries.begin() + static_cast<std::ptrdiff_t>(at), std::move(text));
    list.modified = true;
}

void replace_entry(PathList& list, int position, std::string text) {
    // A position out of range changes nothing and leaves the modified flag as it was.
    if (position < 1 || position > static_cast<int>(list.entries.size())) return;
    list.entries[position - 1] = std::move(text);
    list.modified = true;
}

void remove_entry(PathList& list, int position) {
    if (position < 1 || position > static_cast<int>(list.entries.size())) return;
    list.entries.erase(list.entries.begin() + (position - 1));
    list.modified = true;
}

// Of entries A B C D, moving 1 before 4 takes A out, which makes D the third, and gives B C A D.
// Moving 4 before 1 needs no correction and gives D A B C.
void move_entry(PathList& list, int source, int target) {
    const int size = static_cast<int>(list.entries.size());
    if (source < 1 || source > size || target < 1 || target > size + 1) return;
    if (target == source || target == source + 1) return;
    std::string moving = std::move(list.entries[source - 1]);
    list.entries.erase(list.entries.begin() + (source - 1));
    // The entry that had the number target is one place higher once the source,
    // standing above it, is out.
    const int before = target > source ? target - 1 : target;
    list.entries.insert(list.entries.begin() + (before - 1), std::move(moving));
    list.modified = true;
}

int find_entry(const PathList& list, std::string_view text) {
    // The comparison ignores case but nothing else: a trailing backslash makes a different entry.
    const std::string wanted = crt::upper_case(text);
    for (std::size_t i = 0; i < list.entries.size(); ++i)
        if (crt::upper_case(list.entries[i]) == wanted) return static_cast<int>(i) + 1;
    return 0;
}

std::string build_statement(const PathList& list) {
    std::string line = "PATH=";
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        if (i > 0) line += ';';
        line += list.entries[i];
        // Tested right after the entry is added, so an empty entry leaves "=" or ";" at the end
        // and nothing is dropped.
        if (!line.empty() && line.back() == ' ') line.pop_back();
    }
    return line;
}

}  // namespace path_editor
