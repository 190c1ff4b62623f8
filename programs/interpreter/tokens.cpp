// Turning words into tokens with the lexicon.
#include "programs/interpreter/tokens.h"

namespace interpreter {

// Walks the words once, asking the lexicon at each position for a phrase that begins there; the
// walk goes on after the phrase, so no word lands in two tokens.
std::vector<Token> tokenize(const Lexicon& lexicon, const std::vector<std::string>& words) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < words.size()) {
        Match m = lexicon.match(words, i);
        if (!m.sense) {
            tokens.push_back({words[i], nullptr, false, i});
            ++i;
            continue;
        }
        std::string text;
        // Fillers inside a phrase are left out of its text, but its first word stays even if it is
        // one.
        for (std::size_t k = i; k < m.end; ++k)
            if (k == i || !lexicon.is_filler(words[k])) text += (text.empty() ? "" : " ") + words[k];
        tokens.push_back({text, m.sense, false, i});
        i = m.end;
    }
    return tokens;
}

}  // namespace interpreter
