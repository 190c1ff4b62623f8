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

struct Meaning {
    std::vector<std::string> verbs;        // in the order given, each once
    std::set<std::string> objects, modes, compares, qualities;
    std::vector<std::string> includes;     // file patterns to take (*.BAK)
    std::vector<std::string> excludes;     // file patterns to leave out
    bool all = false;                      // "all", "every", "everything"
    std::vector<std::string> paths;        // places given as paths
    std::vector<char> drives;              // drive letters named
    bool here = false;                     // "here", "the current directory"
    bool everywhere = false;               // "everywhere", "all drives"
    std::optional<bool> recursive;         // "and below" / "only in"
    std::vector<std::string> targets;      // names and paths the verb acts on
    std::vector<std::string> destinations; // names after "to" / "as"
    std::optional<DayFound> day;
    // The request begins with a word the lexicon does not know ("copy the files"): an
    // unknown verb, most likely.
    bool unknown_first_word = false;

    bool has_verb(std::string_view v) const;
    bool has(std::string_view object) const { return objects.count(std::string(object)) > 0; }
};

Meaning understand(std::vector<Token>& tokens, std::chrono::year_month_day today);

}  // namespace interpreter
