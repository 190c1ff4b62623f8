// Reading the tokens of a request left to right. Each name (a word the lexicon does not
// know, or a path or a pattern) takes the role that the words before it give: a place
// after "in", a destination after "to", a pattern to leave out after "except", the
// target of the verb otherwise.
#include <algorithm>

#include "programs/interpreter/meaning.h"
#include "programs/interpreter/words.h"

namespace interpreter {
namespace {

enum class Role { target, place, destination, exclude, named, prefix, suffix };

struct Reader {
    std::vector<Token>& tokens;
    Meaning m;
    Role role = Role::target;
    bool on = false;              // the place was introduced by "on" ("on C" is a drive)
    bool drive_context = false;   // after "drive", a drive letter or "and" between them
    bool name_slot = false;       // the next token is read as a name, lexicon or not
    bool after_directory = false; // the last object named was a directory

    std::size_t next_meaningful(std::size_t i) const {
        for (std::size_t j = i + 1; j < tokens.size(); ++j)
            if (!tokens[j].filler() && !tokens[j].used) return j;
        return tokens.size();
    }
    bool next_is(std::size_t i, std::string_view cls, std::string_view meaning = "") const {
        std::size_t j = next_meaningful(i);
        return j < tokens.size() && tokens[j].is(cls) && (meaning.empty() || tokens[j].sense->meaning == meaning);
    }
    bool next_is_files(std::size_t i) const { return next_is(i, "object", "FILES"); }

    void add_drive(char letter) {
        if (std::find(m.drives.begin(), m.drives.end(), letter) == m.drives.end()) m.drives.push_back(letter);
        drive_context = true;
    }

    void add_patterns(std::string_view joined, bool exclude) {
        std::vector<std::string>& list = exclude ? m.excludes : m.includes;
        std::size_t start = 0;
        while (start <= joined.size()) {
            std::size_t plus = joined.find('+', start);
            if (plus == std::string_view::npos) plus = joined.size();
            std::string p(joined.substr(start, plus - start));
            if (std::find(list.begin(), list.end(), p) == list.end()) list.push_back(p);
            start = plus + 1;
        }
    }

    // A pattern with a directory part: the directory is the place, the rest the pattern.
    void add_path_pattern(const std::string& word, bool exclude) {
        std::string directory, name;
        split_path(word, directory, name);
        if (!directory.empty() && !exclude) {
            m.paths.push_back(directory);
            if (!m.recursive) m.recursive = false;
        }
        add_patterns(name, exclude);
    }

    void take_name(const std::string& word, std::size_t i) {
        if (is_drive_word(word)) {
            add_drive(word[0]);
            return;
        }
        switch (role) {
        case Role::place:
            if (has_wildcard(word)) add_path_pattern(word, false);
            else if (on && is_letter(word)) add_drive(word[0]);
            else m.paths.push_back(word);
            return;
        case Role::destination:
            m.destinations.push_back(word);
            return;
        case Role::exclude:
            if (word.size() > 1 && word[0] == '.') add_patterns("*" + word, true);
            else if (next_is_files(i) && is_extension_like(word)) add_patterns("*." + word, true);
            else add_path_pattern(word, true);
            return;
        case Role::prefix:
            add_patterns(word + "*", false);
            return;
        case Role::suffix:
            add_patterns("*." + (word[0] == '.' ? word.substr(1) : word), false);
            return;
        case Role::named:
            if (after_directory) m.targets.push_back(word);
            else add_path_pattern(word, false);
            return;
        case Role::target:
            if (has_wildcard(word)) add_path_pattern(word, false);
            else if (word.size() > 1 && word[0] == '.' && word != "..") add_patterns("*" + word, false);
            else if (next_is_files(i) && is_extension_like(word) && !is_path_like(word)) add_patterns("*." + word, false);
            else m.targets.push_back(word);
            return;
        }
    }

    // Classes whose words stand for themselves where a name is expected: "go to TEMP",
    // "rename OLD to NEW", "list the files in REPORTS".
    static bool can_be_name(const Token& t) {
        return t.is("kind") || t.is("quality") || t.is("number") ||
               t.is("unit") || t.is("weekday") || t.is("month") || t.is("relative") || t.is("day");
    }

    void read(std::size_t i) {
        const Token& t = tokens[i];
        bool opens_slot = false;
        bool keeps_drive_context = false;
        if (t.filler()) {
            // The article "A" (or "I") next to "drive" is a drive letter: "drive A", "the
            // A drive", "drives C and A".
            // "on a" is drive A: as well.
            if (is_letter(t.text) && (drive_context || next_is(i, "object", "DRIVE") ||
                                      (on && role == Role::place && name_slot))) {
                add_drive(t.text[0]);
                name_slot = false;
            }
            return;
        }
        if (name_slot && t.sense && can_be_name(t) && !next_is_files(i)) {
            name_slot = false;
            take_name(t.text, i);
            return;
        }
        name_slot = false;
        if (!t.sense) {
            if (is_letter(t.text) && (drive_context || next_is(i, "object", "DRIVE"))) {
                add_drive(t.text[0]);
                return;
            }
            drive_context = false;
            take_name(t.text, i);
            return;
        }
        const std::string& cls = t.sense->cls;
        const std::string& meaning = t.sense->meaning;
        if (cls == "verb") {
            if (std::find(m.verbs.begin(), m.verbs.end(), meaning) == m.verbs.end()) m.verbs.push_back(meaning);
            role = Role::target;
            if (meaning == "MKDIR" || meaning == "DELTREE") after_directory = true;
            opens_slot = meaning == "GO" || meaning == "MAKE" || meaning == "MKDIR" || meaning == "RENAME" || meaning == "VIEW" ||
                         meaning == "SUMMARISE" || meaning == "DELTREE";
        } else if (cls == "object") {
            if (meaning == "DRIVE") {
                keeps_drive_context = true;
                drive_context = true;
            } else if (meaning == "CURDIR" && role == Role::place) {
                m.here = true;
            } else if (meaning == "EVERYTHING") {
                if (role != Role::exclude) m.all = true;
            } else if (meaning == "PARENT" || meaning == "ROOT") {
                take_name(meaning == "PARENT" ? ".." : "\\", i);
            }
            if (meaning == "DIRECTORY" || meaning == "TREE") opens_slot = true;
            after_directory = meaning == "DIRECTORY" || meaning == "TREE" ? true
                              : meaning == "FILES"                        ? false
                                                                          : after_directory;
            m.objects.insert(meaning);
        } else if (cls == "kind") {
            add_patterns(meaning, role == Role::exclude);
        } else if (cls == "place") {
            if (meaning == "HERE") m.here = true;
            else if (meaning == "EVERYWHERE") m.everywhere = true;
            else if (meaning == "BELOW") {
                m.recursive = true;
                role = Role::place;
            } else if (meaning == "ONLY") {
                // "only" and "just" alone narrow the place only next to it: "in C:\WORK
                // only", "only in C:\WORK"; "delete only the BAK files" is no place.
                bool alone = t.text == "ONLY" || t.text == "JUST";
                if (!alone || role == Role::place || next_is(i, "prep", "IN")) m.recursive = false;
                if (t.text.ends_with(" IN")) role = Role::place;
            }
        } else if (cls == "prep") {
            role = meaning == "IN"       ? Role::place
                   : meaning == "TO"     ? Role::destination
                   : meaning == "NAMED"  ? Role::named
                   : meaning == "PREFIX" ? Role::prefix
                                         : Role::suffix;
            on = t.text == "ON";
            opens_slot = true;
        } else if (cls == "except") {
            role = Role::exclude;
        } else if (cls == "and") {
            keeps_drive_context = true;
        } else if (cls == "all") {
            if (role != Role::exclude) m.all = true;
        } else if (cls == "mode") {
            m.modes.insert(meaning);
        } else if (cls == "compare") {
            m.compares.insert(meaning);
        } else if (cls == "quality") {
            m.qualities.insert(meaning);
        } else if (cls == "unit" && meaning == "D1") {
            // "what day is it": a day that no number or direction measures is a date.
            m.objects.insert("DATE");
        }
        // Numbers, units and day words that are no day expression say nothing here.
        if (!keeps_drive_context) drive_context = false;
        name_slot = opens_slot;
    }
};

}  // namespace

bool Meaning::has_verb(std::string_view v) const { return std::find(verbs.begin(), verbs.end(), v) != verbs.end(); }

Meaning understand(std::vector<Token>& tokens, std::chrono::year_month_day today) {
    Reader r{tokens, {}};
    r.m.day = find_day(tokens, today);
    for (const Token& t : tokens)
        if (!t.filler()) {
            r.m.unknown_first_word = !t.sense && !t.used && !is_path_like(t.text) && !has_extension(t.text) &&
                                     !has_wildcard(t.text) && !number_of(t.text) && t.text.size() > 1;
            break;
        }
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (!tokens[i].used) r.read(i);
    return r.m;
}

}  // namespace interpreter
