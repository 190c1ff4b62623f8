// The lexicon: the words and phrases the interpreter understands, read from
// LEXICON.DTA (its format is in README.md and at the top of the file itself).
//
//   Lexicon lex;
//   std::string error;
//   if (!lex.load(text, error)) ...            // "line 12: ..." for a malformed line
//   Match m = lex.match(words, i);             // the longest phrase at words[i]
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace interpreter {

// What one phrase means: its class ("verb", "kind", ...) and, for the classes that have
// one, its meaning ("DELETE", "*.BAK+*.OLD", "-1").
struct Sense {
    std::string cls;
    std::string meaning;
};

// A phrase found in the request: where it ends (one past its last word) and its sense.
struct Match {
    std::size_t end = 0;
    const Sense* sense = nullptr;
};

class Lexicon {
public:
    // Reads the text of a lexicon file. False, with the line and the reason in `error`,
    // when a line is malformed or a phrase is given twice.
    bool load(std::string_view text, std::string& error);
    // True when the word alone is a filler word.
    bool is_filler(std::string_view word) const;
    // The longest phrase that starts at words[i]; filler words of the request may stand
    // between the words of a phrase. No match: sense is nullptr.
    Match match(const std::vector<std::string>& words, std::size_t i) const;
    std::size_t size() const { return senses_.size(); }

private:
    struct Phrase {
        std::vector<std::string> words;
        std::size_t sense;
    };
    std::vector<Sense> senses_;
    std::map<std::string, std::vector<Phrase>, std::less<>> by_first_word_;
    std::map<std::string, std::size_t, std::less<>> phrase_index_;  // "WORD WORD" -> sense
};

// The classes a lexicon may use, and whether each takes a meaning.
bool known_class(std::string_view cls, bool& takes_meaning);

}  // namespace interpreter
