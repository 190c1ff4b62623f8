// A request as tokens: each a phrase of the lexicon or a word it does not know (a name,
// a path, a pattern, a number in digits).
#pragma once

#include <string>
#include <vector>

#include "programs/interpreter/lexicon.h"

namespace interpreter {

struct Token {
    std::string text;  // the word, or the phrase's words joined by blanks
    const Sense* sense = nullptr;  // nullptr: a word the lexicon does not know
    bool used = false;  // taken by a date or time expression
    std::size_t word = 0;  // the index of its first word in the request

    bool is(std::string_view cls) const { return sense && sense->cls == cls; }
    bool is(std::string_view cls, std::string_view meaning) const {
        return sense && sense->cls == cls && sense->meaning == meaning;
    }
    bool filler() const { return is("filler"); }
};

// The words as tokens, longest phrases first.
std::vector<Token> tokenize(const Lexicon& lexicon, const std::vector<std::string>& words);

}  // namespace interpreter
