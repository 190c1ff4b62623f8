// What a request says, gathered from its tokens before any executor is chosen: the
// verbs and objects, the file patterns to take and to leave out, the places, the names
// and the day. understand() fills it; commands.h turns it into a command line.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "programs/interpreter/dates.h"
#include "programs/interpreter/tokens.h"

namespace interpreter {

// One verb as it stands in the request: its meaning, its token, and whether words of its
// own follow it (names, kinds, places) before the next verb: "delete the DOC files" has
// them, "... and delete them" has none.
struct VerbUse {
    std::string verb;
    std::size_t token = 0;
    bool brings_own = false;
};

struct Meaning {
    std::vector<std::string> verbs;  // in the order given, each once
    std::vector<VerbUse> verb_uses;  // every verb, in the order given
    std::set<std::string> objects, modes, compares, qualities;
    std::vector<std::string> includes;  // file patterns to take (*.BAK)
    std::vector<std::string> excludes;  // file patterns to leave out
    std::vector<std::string> excluded_places;  // directories said to be left out
    bool all = false;  // "all", "every", "everything"
    std::vector<std::string> paths;  // places given as paths
    std::vector<char> drives;  // drive letters named
    bool here = false;  // "here", "the current directory"
    bool everywhere = false;  // "everywhere", "all drives"
    std::optional<bool> recursive;  // "and below" / "only in"
    std::vector<std::string> targets;  // names and paths the verb acts on
    std::vector<std::string> destinations;  // names after "to" / "as"
    std::optional<DayFound> day;
    std::optional<DayFound> second_day;  // "between March 1 and June 15": the second
    bool between = false;  // "between" was said
    bool from = false;  // "from" or "since" was said: a span
    // "don't", "do not", "never": the request says not to do something; the verb after
    // the negation ("" when none follows).
    bool negated = false;
    std::string negated_verb;
    // "how do I ...", "is it safe to ...": HOW; "can I ...", "may I ...": MAY; "" else.
    std::string question;
    // Words the lexicon does not know that stand where no name is expected ("so kind"):
    // never taken as names of files or directories.
    std::vector<std::string> unknown_words;
    // A name with a wildcard given as a directory ("the directory C:\WORK\DR*").
    std::vector<std::string> wildcard_directories;
    // Every name typed with a wildcard, as typed; and the places among them ("in
    // C:\WORK\DR*").
    std::vector<std::string> wildcard_names;
    std::vector<std::string> wildcard_places;
    bool floppy = false;  // "the floppy", "the diskette": drive A:
    bool one_file = false;  // "file" in the singular: "the README.TXT file"
    // The request begins with a word the lexicon does not know ("copy the files"): an
    // unknown verb, most likely.
    bool unknown_first_word = false;

    bool has_verb(std::string_view v) const;
    bool has(std::string_view object) const { return objects.count(std::string(object)) > 0; }
};

Meaning understand(std::vector<Token>& tokens, std::chrono::year_month_day today);

}  // namespace interpreter
