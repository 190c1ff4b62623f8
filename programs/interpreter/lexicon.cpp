// Reading LEXICON.DTA and finding its phrases in a request.
#include "programs/interpreter/lexicon.h"

#include <array>

#include "interface/text/text.h"
#include "programs/interpreter/words.h"

namespace interpreter {
namespace {

// Turns the text of a lexicon into senses and two indexes over them, then finds phrases in a
// request with their help. load() first reduces the text to logical entries, then parses each into
// a Sense, to which its phrases refer by position in senses_. by_first_word_ gives match() its
// candidates; phrase_index_ catches repeated phrases and tells is_filler() what a single word
// means. match() calls is_filler() to step over fillers, so both indexes must come from the same
// load().
struct ClassInfo {
    std::string_view name;
    bool takes_meaning;
};

// The size must follow the table: with a number too large, the spare elements have empty names,
// and an entry that starts with '=' would pass as a known class.
constexpr std::array<ClassInfo, 23> kClasses = {{
    {"filler", false},  {"verb", true},      {"object", true},     {"kind", true},    {"place", true},
    {"prep", true},     {"except", false},   {"and", false},       {"all", false},    {"number", true},
    {"unit", true},     {"direction", true}, {"day", true},        {"weekday", true}, {"relative", true},
    {"month", true},    {"mode", true},      {"compare", true},    {"quality", true}, {"negation", false},
    {"question", true}, {"holiday", true},   {"adjective", false},
}};

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Empty pieces are kept: "a,,b" gives "a", "" and "b", so load() can count blank lines and reject
// empty phrases. The views point into the text behind `s`, which must outlive them.
std::vector<std::string_view> split_at(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == sep) {
            parts.push_back(trim(s.substr(start, i - start)));
            start = i + 1;
        }
    return parts;
}

}  // namespace

bool known_class(std::string_view cls, bool& takes_meaning) {
    for (const ClassInfo& c : kClasses)
        if (c.name == cls) {
            takes_meaning = c.takes_meaning;
            return true;
        }
    return false;
}

// Starts from empty on each call, which also ends the life of the Sense pointers match() gave out
// before.
bool Lexicon::load(std::string_view text, std::string& error) {
    senses_.clear();
    by_first_word_.clear();
    phrase_index_.clear();
    // Joins continued lines (an entry that ends with a comma) into logical entries,
    // each with the number of the line it starts on.
    std::vector<std::pair<int, std::string>> entries;
    bool continuing = false;
    int line_number = 0;
    for (std::string_view line : split_at(text, '\n')) {
        ++line_number;
        if (std::size_t semi = line.find(';'); semi != std::string_view::npos)
            line = trim(line.substr(0, semi));
        if (line.empty()) {
            if (continuing) {
                error = "line " + std::to_string(line_number) +
                        ": the entry above ends with a comma but does not go on";
                return false;
            }
            continue;
        }
        if (continuing)
            entries.back().second += " " + std::string(line);
        else
            entries.emplace_back(line_number, std::string(line));
        continuing = line.back() == ',';
    }
    if (continuing) {
        error = "line " + std::to_string(entries.back().first) + ": the last entry ends with a comma";
        return false;
    }

    for (const auto& [number, entry] : entries) {
        const std::string where = "line " + std::to_string(number) + ": ";
        std::size_t eq = entry.find('=');
        if (eq == std::string::npos) {
            error = where + "no '=' between the class and the phrases";
            return false;
        }
        std::string_view head = trim(std::string_view(entry).substr(0, eq));
        std::string_view cls = head.substr(0, head.find(' '));
        std::string_view meaning = trim(head.substr(cls.size()));
        bool takes_meaning = false;
        if (!known_class(cls, takes_meaning)) {
            error = where + "unknown class '" + std::string(cls) + "'";
            return false;
        }
        // Equal flags are a mismatch either way: a verb without a meaning (true == true) or a
        // filler with one (false == false).
        if (takes_meaning == meaning.empty() || meaning.find(' ') != std::string_view::npos) {
            error = where + "class '" + std::string(cls) + "' " +
                    (takes_meaning ? "takes one meaning before '='" : "takes no meaning");
            return false;
        }
        senses_.push_back({std::string(cls), machine::ascii_upper(meaning)});
        // Kept as a position, not a pointer, because senses_ may move its elements as it grows.
        const std::size_t sense = senses_.size() - 1;
        for (std::string_view phrase_text : split_at(std::string_view(entry).substr(eq + 1), ',')) {
            std::vector<std::string> words = request_words(phrase_text);
            if (words.empty()) {
                error = where + "an empty phrase";
                return false;
            }
            std::string key;
            for (const std::string& w : words) key += (key.empty() ? "" : " ") + w;
            // The key joins the words with single blanks and the check spans the classes, so a
            // phrase has one sense at most.
            if (auto [it, fresh] = phrase_index_.emplace(key, sense); !fresh) {
                error = where + "the phrase '" + key + "' is given twice";
                return false;
            }
            // The map element is looked up before the argument is built (the order C++17 fixes),
            // so words.front() is read before the move empties `words`.
            by_first_word_[words.front()].push_back({std::move(words), sense});
        }
    }
    return true;
}

bool Lexicon::is_filler(std::string_view word) const {
    auto it = phrase_index_.find(word);
    return it != phrase_index_.end() && senses_[it->second].cls == "filler";
}

Match Lexicon::match(const std::vector<std::string>& words, std::size_t i) const {
    Match best;
    auto it = by_first_word_.find(words[i]);
    if (it == by_first_word_.end()) return best;
    std::size_t best_length = 0;
    for (const Phrase& phrase : it->second) {
        std::size_t r = i + 1;
        bool fits = true;
        // If "the" is a filler, "free the space" fits the phrase "free space": with i = 0, r steps
        // from 1 over "the" to 2 and ends at 3. A filler that is itself the phrase's next word is
        // not skipped.
        for (std::size_t p = 1; p < phrase.words.size() && fits; ++p) {
            while (r < words.size() && words[r] != phrase.words[p] && is_filler(words[r])) ++r;
            fits = r < words.size() && words[r] == phrase.words[p];
            ++r;
        }
        // The length counts the phrase's words, not the fillers skipped; on a tie the phrase
        // loaded first stays.
        if (fits && phrase.words.size() > best_length) {
            best_length = phrase.words.size();
            best = {r, &senses_[phrase.sense]};
        }
    }
    return best;
}

}  // namespace interpreter
