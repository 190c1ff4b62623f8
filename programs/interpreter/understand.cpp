// Reading the tokens of a request left to right. Each name (a word the lexicon does not
// know, or a path or a pattern) takes the role that the words before it give: a place
// after "in", a destination after "to", a pattern to leave out after "except", the
// target of the verb otherwise. A plain word stands as a name only where a name is
// expected (after a verb, "in", "to", "called", before "directory"); elsewhere it is an
// unknown word and names nothing.
#include <algorithm>
#include <array>

#include "programs/interpreter/meaning.h"
#include "programs/interpreter/words.h"

namespace interpreter {
namespace {

enum class Role { target, place, destination, exclude, named, prefix, suffix };

// ".BAK": an extension standing for its files (not ".." or "..\DOS").
bool is_dot_extension(std::string_view word) {
    return word.size() > 1 && word[0] == '.' && word[1] != '.' && word.find('\\') == std::string_view::npos;
}

struct Reader {
    std::vector<Token>& tokens;
    Meaning m;
    Role role = Role::target;
    bool on = false;  // the place was introduced by "on" ("on C" is a drive)
    bool drive_context = false;  // after "drive", a drive letter or "and" between them
    bool name_slot = false;  // the next token is read as a name, lexicon or not
    bool after_directory = false;  // the last object named was a directory
    bool negation_pending = false;  // a negation waits for its verb

    std::size_t next_meaningful(std::size_t i) const {
        for (std::size_t j = i + 1; j < tokens.size(); ++j)
            if (!tokens[j].filler() && !tokens[j].used) return j;
        return tokens.size();
    }
    std::size_t previous_meaningful(std::size_t i) const {
        for (std::size_t j = i; j-- > 0;)
            if (!tokens[j].filler() && !tokens[j].used) return j;
        return tokens.size();
    }
    bool next_is(std::size_t i, std::string_view cls, std::string_view meaning = "") const {
        std::size_t j = next_meaningful(i);
        return j < tokens.size() && tokens[j].is(cls) &&
               (meaning.empty() || tokens[j].sense->meaning == meaning);
    }
    bool next_is_files(std::size_t i) const { return next_is(i, "object", "FILES"); }

    // In a question about drives or their space, a letter alone is a drive: "which
    // disk has more space, C or D".
    bool letters_are_drives() const {
        return (m.has("DRIVE") || m.has("SPACE")) && role != Role::prefix && role != Role::named;
    }

    // Whether a plain word at i stands where a name is expected.
    bool expects_name(std::size_t i) const {
        const std::string& word = tokens[i].text;
        if (next_is(i, "object", "DIRECTORY") || next_is(i, "object", "TREE")) return true;
        if (next_is_files(i) && is_extension_like(word)) return true;
        // "the old BAK files": a word before a kind describes the files, naming none.
        if (next_is(i, "kind")) return false;
        const std::size_t p = previous_meaningful(i);
        if (p == tokens.size()) return false;
        const Token& before = tokens[p];
        if (before.is("verb") || before.is("prep") || before.is("except")) return true;
        if (before.is("object", "DIRECTORY") || before.is("object", "TREE")) return true;
        if (before.is("object", "FILES")) return before.text == "FILE";
        // A list goes on after "and": "*.TXT and LETTERS".
        if (before.is("and")) {
            const std::size_t q = previous_meaningful(p);
            return q < tokens.size() && (!tokens[q].sense || tokens[q].is("kind"));
        }
        // "rename OLD NEW", "move C:\GAMES FUN": a second name.
        if (!before.sense && (m.has_verb("RENAME") || m.has_verb("MOVE"))) return true;
        return false;
    }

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
        if (has_any_wildcard(word)) m.wildcard_names.push_back(word);
        if (after_directory && has_any_wildcard(word)) m.wildcard_directories.push_back(word);
        switch (role) {
            case Role::place:
                if (has_wildcard(word)) {
                    // "in C:\WORK\DR*": the files of a pattern, or a directory named with a
                    // wildcard; which, the command decides.
                    m.wildcard_places.push_back(word);
                    add_path_pattern(word, false);
                } else if ((on || m.has("ROOT")) && is_letter(word))
                    add_drive(word[0]);
                else
                    m.paths.push_back(word);
                return;
            case Role::destination: m.destinations.push_back(word); return;
            case Role::exclude:
                // "but not in C:\WORK\OLD": a directory cannot be left out of a search.
                if (is_path_like(word) && !has_wildcard(word))
                    m.excluded_places.push_back(word);
                else if (is_dot_extension(word))
                    add_patterns("*" + word, true);
                else if (next_is_files(i) && is_extension_like(word))
                    add_patterns("*." + word, true);
                else
                    add_path_pattern(word, true);
                return;
            case Role::prefix: add_patterns(word + "*", false); return;
            case Role::suffix: add_patterns("*." + (word[0] == '.' ? word.substr(1) : word), false); return;
            case Role::named:
                if (after_directory)
                    m.targets.push_back(word);
                else
                    add_path_pattern(word, false);
                return;
            case Role::target:
                if (has_wildcard(word))
                    add_path_pattern(word, false);
                else if (is_dot_extension(word))
                    add_patterns("*" + word, false);
                else if (next_is_files(i) && is_extension_like(word) && !is_path_like(word))
                    add_patterns("*." + word, false);
                else
                    m.targets.push_back(word);
                return;
        }
    }

    // Classes whose words stand for themselves where a name is expected: "go to TEMP",
    // "rename OLD to NEW", "list the files in REPORTS".
    static bool can_be_name(const Token& t) {
        return t.is("kind") || t.is("quality") || t.is("number") || t.is("adjective") || t.is("unit") ||
               t.is("weekday") || t.is("month") || t.is("relative") || t.is("day");
    }

    // A word the lexicon does not know: a drive letter, a name where one is expected or
    // that has the shape of a DOS name or path, or an unknown word.
    void read_unknown(std::size_t i) {
        const std::string& word = tokens[i].text;
        if (is_letter(word) && (drive_context || next_is(i, "object", "DRIVE") ||
                                (letters_are_drives() && role != Role::destination))) {
            add_drive(word[0]);
            return;
        }
        drive_context = false;
        // "/S", "/P": a DOS switch in an English request names nothing.
        if (word[0] == '/') {
            m.unknown_words.push_back(word);
            return;
        }
        const bool shaped = is_path_like(word) || has_extension(word) || has_any_wildcard(word) ||
                            is_drive_word(word) || is_dot_extension(word);
        if (shaped || expects_name(i))
            take_name(word, i);
        else
            m.unknown_words.push_back(word);
    }

    // One handler for each class of the lexicon; they return whether the next token
    // is read as a name.
    using Handler = bool (Reader::*)(std::size_t i);

    bool on_verb(std::size_t i) {
        const std::string& meaning = tokens[i].sense->meaning;
        if (std::find(m.verbs.begin(), m.verbs.end(), meaning) == m.verbs.end()) m.verbs.push_back(meaning);
        m.verb_uses.push_back({meaning, i, false});
        const std::size_t p = previous_meaningful(i);
        if (negation_pending || (p < tokens.size() && tokens[p].is("except"))) {
            m.negated = true;
            if (m.negated_verb.empty()) m.negated_verb = meaning;
            negation_pending = false;
        }
        role = Role::target;
        if (meaning == "MKDIR" || meaning == "DELTREE") after_directory = true;
        static constexpr std::array<std::string_view, 8> kTakeNames = {
            "GO", "MAKE", "MKDIR", "RENAME", "VIEW", "SUMMARISE", "DELTREE", "MOVE"};
        return std::find(kTakeNames.begin(), kTakeNames.end(), meaning) != kTakeNames.end();
    }

    bool on_object(std::size_t i) {
        const std::string& meaning = tokens[i].sense->meaning;
        bool opens = false;
        if (meaning == "DRIVE" || meaning == "FLOPPY") {
            drive_context = true;
            if (meaning == "FLOPPY") {
                m.floppy = true;
                m.objects.insert("DRIVE");
            }
        } else if (meaning == "CURDIR" && role == Role::place) {
            m.here = true;
        } else if (meaning == "EVERYTHING") {
            if (role != Role::exclude) m.all = true;
        } else if (meaning == "PARENT" || meaning == "ROOT") {
            take_name(meaning == "PARENT" ? ".." : "\\", i);
        }
        // "the directory OLD" names it next; "the GAMES directory" has named it already.
        // "the file README": a name follows.
        if (meaning == "FILES" && tokens[i].text == "FILE") {
            m.one_file = true;
            opens = true;
        }
        if (meaning == "DIRECTORY" || meaning == "TREE") {
            const std::size_t p = previous_meaningful(i);
            opens = p == tokens.size() || tokens[p].sense || is_drive_word(tokens[p].text);
        }
        after_directory = meaning == "DIRECTORY" || meaning == "TREE" ? true
                          : meaning == "FILES"                        ? false
                                                                      : after_directory;
        m.objects.insert(meaning);
        return opens;
    }

    bool on_kind(std::size_t i) {
        add_patterns(tokens[i].sense->meaning, role == Role::exclude);
        return false;
    }

    bool on_place(std::size_t i) {
        const Token& t = tokens[i];
        const std::string& meaning = t.sense->meaning;
        if (meaning == "HERE")
            m.here = true;
        else if (meaning == "EVERYWHERE")
            m.everywhere = true;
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
        return false;
    }

    bool on_prep(std::size_t i) {
        const Token& t = tokens[i];
        const std::string& meaning = t.sense->meaning;
        if (meaning == "BETWEEN") {
            m.between = true;
            return false;
        }
        // "but not in C:\WORK\OLD": what follows is still left out.
        if (meaning == "IN" && role == Role::exclude) {
            const std::size_t p = previous_meaningful(i);
            if (p < tokens.size() && tokens[p].is("except")) return true;
        }
        role = meaning == "IN"       ? Role::place
               : meaning == "TO"     ? Role::destination
               : meaning == "NAMED"  ? Role::named
               : meaning == "PREFIX" ? Role::prefix
                                     : Role::suffix;
        on = t.text == "ON";
        return true;
    }

    bool on_except(std::size_t) {
        role = Role::exclude;
        return false;
    }

    bool on_all(std::size_t i) {
        if (role != Role::exclude) m.all = true;
        // "ask about each": each file its own question.
        if (tokens[i].text == "EACH") m.modes.insert("EACH");
        return false;
    }

    // "old", "big": a name before "directory" ("the OLD directory"), else a word that
    // says something about the files that no pattern can say.
    bool on_adjective(std::size_t i) {
        if (next_is(i, "object", "DIRECTORY") || next_is(i, "object", "TREE"))
            take_name(tokens[i].text, i);
        else
            m.unknown_words.push_back(tokens[i].text);
        return false;
    }

    // The negation counts once its verb comes: "if it doesn't exist" says nothing.
    bool on_negation(std::size_t) {
        negation_pending = true;
        return false;
    }

    bool on_question(std::size_t i) {
        if (m.question.empty()) m.question = tokens[i].sense->meaning;
        return false;
    }

    bool insert_mode(std::size_t i) {
        m.modes.insert(tokens[i].sense->meaning);
        return false;
    }
    bool insert_compare(std::size_t i) {
        m.compares.insert(tokens[i].sense->meaning);
        return false;
    }
    bool insert_quality(std::size_t i) {
        m.qualities.insert(tokens[i].sense->meaning);
        return false;
    }
    bool on_unit(std::size_t i) {
        // "what day is it": a day that no number or direction measures is a date.
        if (tokens[i].sense->meaning == "D1") m.objects.insert("DATE");
        return false;
    }
    // Numbers, months and day words that are no day expression say nothing here.
    bool nothing(std::size_t) { return false; }

    struct ClassHandler {
        std::string_view cls;
        Handler handler;
    };
    static constexpr std::array<ClassHandler, 15> kHandlers = {{
        {"verb", &Reader::on_verb},
        {"object", &Reader::on_object},
        {"kind", &Reader::on_kind},
        {"place", &Reader::on_place},
        {"prep", &Reader::on_prep},
        {"except", &Reader::on_except},
        {"all", &Reader::on_all},
        {"negation", &Reader::on_negation},
        {"question", &Reader::on_question},
        {"mode", &Reader::insert_mode},
        {"compare", &Reader::insert_compare},
        {"quality", &Reader::insert_quality},
        {"unit", &Reader::on_unit},
        {"and", &Reader::nothing},
        {"adjective", &Reader::on_adjective},
    }};

    void read(std::size_t i) {
        const Token& t = tokens[i];
        if (t.filler()) {
            // The article "A" (or "I") next to "drive" is a drive letter: "drive A", "the
            // A drive", "drives C and A"; "on a" is drive A: as well.
            if (is_letter(t.text) && (drive_context || next_is(i, "object", "DRIVE") ||
                                      (role == Role::place && name_slot && (on || m.has("DRIVE"))))) {
                add_drive(t.text[0]);
                name_slot = false;
            }
            // "starting with A": a letter where a name goes.
            else if (is_letter(t.text) && name_slot && (role == Role::prefix || role == Role::named)) {
                take_name(t.text, i);
                name_slot = false;
            }
            return;
        }
        // "the TEMP directory": a word of the list names the directory it stands before.
        const bool names_directory = t.sense && can_be_name(t) && role != Role::exclude &&
                                     (next_is(i, "object", "DIRECTORY") || next_is(i, "object", "TREE"));
        if ((name_slot && t.sense && can_be_name(t) && !next_is_files(i)) || names_directory) {
            name_slot = false;
            take_name(t.text, i);
            return;
        }
        name_slot = false;
        if (!t.sense) {
            read_unknown(i);
            return;
        }
        bool opens_slot = false;
        const std::string& cls = t.sense->cls;
        for (const ClassHandler& h : kHandlers)
            if (h.cls == cls) opens_slot = (this->*h.handler)(i);
        const bool keeps_drive_context = t.is("and") || t.is("object", "DRIVE") || t.is("object", "FLOPPY");
        if (!keeps_drive_context) drive_context = false;
        name_slot = opens_slot;
    }

    // Whether each verb brings words of its own before the next verb.
    void mark_verbs_with_own_words() {
        for (std::size_t v = 0; v < m.verb_uses.size(); ++v) {
            const std::size_t end = v + 1 < m.verb_uses.size() ? m.verb_uses[v + 1].token : tokens.size();
            for (std::size_t j = m.verb_uses[v].token + 1; j < end; ++j) {
                const Token& t = tokens[j];
                if (t.used || t.filler() || t.is("and") || t.is("all") || t.is("mode") || t.is("question") ||
                    t.is("object", "FILES") || t.is("object", "EVERYTHING") || t.is("negation"))
                    continue;
                m.verb_uses[v].brings_own = true;
            }
        }
    }
};

}  // namespace

bool Meaning::has_verb(std::string_view v) const {
    return std::find(verbs.begin(), verbs.end(), v) != verbs.end();
}

Meaning understand(std::vector<Token>& tokens, std::chrono::year_month_day today) {
    Reader r{tokens, {}};
    r.m.day = find_day(tokens, today);
    if (r.m.day) r.m.second_day = find_day(tokens, today);
    for (const Token& t : tokens)
        if (!t.filler() && !t.is("question")) {
            r.m.unknown_first_word = !t.sense && !t.used && !is_path_like(t.text) && !has_extension(t.text) &&
                                     !has_wildcard(t.text) && !number_of(t.text) && t.text.size() > 1;
            break;
        }
    for (const Token& t : tokens)
        if (t.text.starts_with("FROM") || t.text == "SINCE") r.m.from = true;
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (!tokens[i].used) r.read(i);
    r.mark_verbs_with_own_words();
    return r.m;
}

}  // namespace interpreter
