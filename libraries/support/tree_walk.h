// The DOS tree walker of the executors: depth first through a directory and every
// ordinary subdirectory below it, with two searches per directory, and the program's
// visits as callbacks (the executors only say what a visit does).
//
// Each directory gets two searches: one for every kind of entry (the entries visit,
// with an abort check before each entry: a waiting key offers to abort), and one with
// the directory bit, which finds the ordinary subdirectories (DOS leaves hidden and
// system ones out of it) to walk into. `entries_first` walks pre-order (the entries of
// a directory before its subdirectories), otherwise post-order (subdirectories first).
// A subdirectory whose path, with `search_room` characters more, would pass the DOS
// path limit is not walked: `too_deep` is told (when set) and the walk goes on.
//
// Directory paths given to the visits end in a backslash ("C:\WORK\").
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "interface/dos/dos.h"

namespace support {

struct TreeVisits {
    bool entries_first = true;
    // What a search of the subdirectory needs after its path: 4 for "\*.*", 0 when only
    // the directory itself must be nameable.
    std::size_t search_room = 4;
    // A directory about to be searched, `depth` 0 for the walk's start; false skips it.
    std::function<bool(const std::string& directory, int depth)> enter;
    // Every entry of the every-entry search ("." and "..", directories and the label
    // included).
    std::function<void(const std::string& directory, const dos::DirEntry& entry)> entry;
    // After an abort offer the user declined, before the walk goes on.
    std::function<void(const std::string& directory)> resumed;
    // An ordinary subdirectory found by the directory search; true walks into it.
    std::function<bool(const std::string& directory, const dos::DirEntry& entry)> subdirectory;
    // A subdirectory (its path, no backslash) too deep to be walked.
    std::function<void(const std::string& directory, const std::string& path)> too_deep;
    // A directory whose walk is done, everything below it visited.
    std::function<void(const std::string& directory)> leave;
};

// Walks `directory` (ending in a backslash) and what is below it.
void walk_tree(const std::string& directory, const TreeVisits& visits);

}  // namespace support
