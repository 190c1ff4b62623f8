// The lexicon the program ships, read once for the tests, and a context standing for a
// machine whose current directory is C:\WORK on 1994-06-15, a Wednesday.
#pragma once

#include <gtest/gtest.h>
#include <set>
#include <string>

#include "interface/text/text.h"
#include "programs/interpreter/interpret.h"
#include "programs/interpreter/lexicon.h"
#include "programs/interpreter/words.h"
#include "virtual_pc/machine/host_file.h"

namespace interpreter::testing {

inline const Lexicon& shipped_lexicon() {
    static const Lexicon lexicon = [] {
        Lexicon lex;
        std::string error;
        EXPECT_TRUE(lex.load(machine::read_host_file(LEXICON_PATH), error)) << error;
        return lex;
    }();
    return lexicon;
}

// C:\WORK is current on C:, the root on D:; C: and D: are the hard disks; the
// directories below are there (C:\WORK\NEW is not), and C:\EMPTY is the one empty
// directory. Paths are made full as DOS makes them: from the drive's current directory,
// "." and ".." resolved, a ".." above the root refused, as is a drive beyond E:.
inline const std::set<std::string, std::less<>>& test_directories() {
    static const std::set<std::string, std::less<>> dirs = {
        "C:\\",      "C:\\WORK",  "C:\\WORK\\OLD", "C:\\WORK\\DRAFTS", "C:\\DOS",
        "C:\\GAMES", "C:\\EMPTY", "C:\\OLDSTUFF",  "C:\\TEMP",         "D:\\"};
    return dirs;
}

inline std::string full_path_from(std::string_view p, std::string_view c_directory) {
    std::string path = machine::ascii_upper(p);
    char drive = 'C';
    if (path.size() >= 2 && path[1] == ':') {
        drive = path[0];
        path = path.substr(2);
    }
    if (drive < 'A' || drive > 'E') return "";
    std::vector<std::string> parts;
    if ((path.empty() || path[0] != '\\') && drive == 'C' && !c_directory.empty())
        parts.emplace_back(c_directory);
    std::size_t i = 0;
    while (i <= path.size()) {
        std::size_t j = path.find('\\', i);
        if (j == std::string::npos) j = path.size();
        const std::string name = path.substr(i, j - i);
        if (name == "..") {
            if (parts.empty()) return "";
            parts.pop_back();
        } else if (!name.empty() && name != ".") {
            parts.push_back(name);
        }
        i = j + 1;
    }
    std::string out = std::string(1, drive) + ":\\";
    for (std::size_t k = 0; k < parts.size(); ++k) out += (k ? "\\" : "") + parts[k];
    return out.size() > 79 ? "" : out;
}

inline std::string test_full_path(std::string_view p) { return full_path_from(p, "WORK"); }

inline Context test_context() {
    Context c;
    c.full_path = test_full_path;
    c.is_directory = [](std::string_view p) { return test_directories().count(p) > 0; };
    c.all_drives = [] { return std::vector<char>{'C', 'D'}; };
    c.has_entries = [](std::string_view p) { return p != "C:\\EMPTY" && p != "D:\\"; };
    return c;
}

// The same machine with the root C:\ current.
inline Context root_context() {
    Context c = test_context();
    c.full_path = [](std::string_view p) { return full_path_from(p, ""); };
    return c;
}

}  // namespace interpreter::testing
