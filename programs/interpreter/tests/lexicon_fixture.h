// The lexicon the program ships, read once for the tests, and a context standing for a
// machine whose current directory is C:\WORK on 1994-06-15, a Wednesday.
#pragma once

#include <gtest/gtest.h>
#include <set>
#include <string>

#include "programs/interpreter/interpret.h"
#include "programs/interpreter/lexicon.h"
#include "programs/interpreter/words.h"
#include "virtual_pc/machine/host_file.h"
#include "interface/text/text.h"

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

// C:\WORK is current; C:\WORK\NEW does not exist; C: and D: are the hard disks.
inline Context test_context() {
    Context c;
    c.full_path = [](std::string_view p) -> std::string {
        std::string path = machine::ascii_upper(p);
        if (path.size() >= 2 && path[1] == ':' && path[0] > 'E') return "";   // no such drive
        if (path.size() == 2 && path[1] == ':') return path == "C:" ? "C:\\WORK" : path + "\\";
        if (path.size() < 2 || path[1] != ':') path = (path[0] == '\\' ? "C:" : "C:\\WORK\\") + path;
        // . and .. as DOS resolves them
        std::string out;
        std::size_t i = 3;
        out = path.substr(0, 3);
        while (i <= path.size()) {
            std::size_t j = path.find('\\', i);
            if (j == std::string::npos) j = path.size();
            std::string name = path.substr(i, j - i);
            if (name == "..") {
                std::size_t cut = out.find_last_of('\\', out.size() - 2);
                out = out.substr(0, cut == 2 ? 3 : cut + 1);
            } else if (!name.empty() && name != ".") {
                out += name + "\\";
            }
            i = j + 1;
        }
        if (out.size() > 3) out.pop_back();
        return out.size() > 79 ? "" : out;
    };
    c.is_directory = [](std::string_view p) {
        static const std::set<std::string, std::less<>> dirs = {"C:\\", "C:\\WORK", "C:\\WORK\\OLD", "C:\\DOS"};
        return dirs.count(p) > 0;
    };
    c.all_drives = [] { return std::vector<char>{'C', 'D'}; };
    return c;
}

}  // namespace interpreter::testing
