// The entry list: the directories of AUTOEXEC.BAT's PATH statements, in order.
//
//   PathList list;
//   insert_entry(list, "C:\\DOS", 1);          // positions count from 1
//   if (find_entry(list, "C:\\UTIL") == 0) ...
//   std::string line = build_statement(list);  // "PATH=C:\\DOS"
//
// The editor shows and edits the first kListPlaces entries, lettered A to S. A file
// whose PATH statements hold more pieces keeps the further ones at the end of the
// list: they are not shown, move up into view when an entry above them goes, and are
// written back unchanged, so nothing of the user's PATH is lost.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace path_editor {

inline constexpr int kListPlaces = 19;

struct PathList {
    std::vector<std::string> entries;  // upper-case directory texts
    bool modified = false;  // set by every change through the routines below
    std::string last_directory;  // the entry added or revised last
};

// Entries shown and edited: at most kListPlaces.
int shown_count(const PathList& list);
// No place is left for another entry.
bool list_full(const PathList& list);
// The letter of entry `position` (1 is 'A').
char entry_letter(int position);

// Position 1 .. count + 1: the text takes the position, the entries from there on move
// one place down.
void insert_entry(PathList& list, std::string text, int position);
void replace_entry(PathList& list, int position, std::string text);
// The entries after it move one place up.
void remove_entry(PathList& list, int position);
// Takes entry `source` out and puts it before the entry that had the number `target`
// (count + 1: at the end of the shown list). A target equal to source or source + 1
// changes nothing and leaves the list unmodified.
void move_entry(PathList& list, int source, int target);
// The number of the first entry equal to the text (both upper-cased), or 0.
int find_entry(const PathList& list, std::string_view text);

// "PATH=" and the entries joined by ";"; one trailing blank of an entry is dropped.
std::string build_statement(const PathList& list);

}  // namespace path_editor
