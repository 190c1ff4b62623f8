// Cleaning the words of a request and telling their shapes apart.
#include "programs/interpreter/words.h"

#include <cctype>

#include "interface/dos/vocabulary.h"
#include "interface/text/text.h"

namespace interpreter {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == ','; }

// The last name of a path made of dots only: "..", "C:\WORK\..", "." (DOS's own
// names for the directory above and the directory itself).
bool ends_in_dot_name(std::string_view word) {
    std::size_t cut = word.find_last_of("\\:");
    std::string_view last = cut == std::string_view::npos ? word : word.substr(cut + 1);
    return !last.empty() && last.find_first_not_of('.') == std::string_view::npos;
}

// The question mark of a sentence, at the end of its last word: not a wildcard, unless
// it stands for the extension ("LETTER.?") or the word is a pattern with a "*".
bool is_question_mark(std::string_view word) {
    return !word.empty() && word.back() == '?' && word.find('*') == std::string_view::npos &&
           (word.size() == 1 || word[word.size() - 2] != '.');
}

std::string clean(std::string word, bool last, bool& question_mark) {
    auto strip_front = [&](std::string_view chars) {
        while (!word.empty() && chars.find(word.front()) != std::string_view::npos) word.erase(0, 1);
    };
    auto strip_back = [&](std::string_view chars) {
        bool any = false;
        while (!word.empty() && chars.find(word.back()) != std::string_view::npos) {
            word.pop_back();
            any = true;
        }
        return any;
    };
    strip_front("\"'(");
    // A sentence may end in several marks ("C:\WORK?!"); a pattern keeps its wildcards
    // and a path ending in "." or ".." keeps it (two dots more are a full stop).
    for (bool again = true; again && !word.empty();) {
        again = strip_back(",;!\"')");
        if (word.empty()) break;
        if (ends_in_dot_name(word)) {
            std::size_t cut = word.find_last_of("\\:");
            std::size_t dots = word.size() - (cut == std::string::npos ? 0 : cut + 1);
            if (dots > 2) word.resize(word.size() - (dots - 2));
            break;
        }
        if (word.back() == '.' && word.find('*') == std::string::npos) {
            word.pop_back();
            again = true;
        } else if (last && is_question_mark(word)) {
            word.pop_back();
            question_mark = true;
            again = true;
        }
    }
    if (word.size() > 2 && word.ends_with("'S")) word.resize(word.size() - 2);
    return word;
}

}  // namespace

RequestText read_request(std::string_view text) {
    RequestText r;
    std::vector<std::string_view> raw;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && is_blank(text[i])) ++i;
        std::size_t start = i;
        while (i < text.size() && !is_blank(text[i])) ++i;
        if (i > start) raw.push_back(text.substr(start, i - start));
    }
    // "CD..", "CD\", "MD\NEW": DOS takes these commands and their path without a blank.
    if (!raw.empty())
        for (std::string_view command : {"CD", "MD", "RD", "CHDIR", "MKDIR", "RMDIR"}) {
            const std::string first = machine::ascii_upper(raw[0]);
            if (first.size() > command.size() && first.starts_with(command) &&
                (first[command.size()] == '\\' || first[command.size()] == '.')) {
                const std::string_view whole = raw[0];
                raw[0] = whole.substr(0, command.size());
                raw.insert(raw.begin() + 1, whole.substr(command.size()));
                break;
            }
        }
    bool sentence_ended = false;
    for (std::size_t k = 0; k < raw.size(); ++k) {
        std::string word = clean(machine::ascii_upper(raw[k]), k + 1 == raw.size(), r.question_mark);
        if (word.empty()) {
            sentence_ended = sentence_ended || raw[k].find('!') != std::string_view::npos;
            continue;
        }
        if (sentence_ended && !r.words.empty()) r.breaks.push_back(r.words.size());
        sentence_ended = raw[k].find('!') != std::string_view::npos && raw[k].back() == '!';
        r.words.push_back(std::move(word));
    }
    return r;
}

std::vector<std::string> request_words(std::string_view text) { return read_request(text).words; }

std::string printable(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const unsigned char u = static_cast<unsigned char>(c);
        // The row breaks of a message of several rows stay.
        if (text.substr(i, 2) == "\r\n") {
            out += "\r\n";
            ++i;
        } else if (u < 0x20)
            out += std::string("^") + static_cast<char>(u + 0x40);
        else if (u == 0x7F)
            out += "^?";
        else
            out += c;
    }
    return out;
}

bool has_wildcard(std::string_view word) {
    std::string directory, name;
    split_path(word, directory, name);
    return dos::has_wildcards(name);
}

bool has_any_wildcard(std::string_view word) { return word.find_first_of("*?") != std::string_view::npos; }

bool is_drive_word(std::string_view word) {
    return word.size() == 2 && word[1] == ':' && word[0] >= 'A' && word[0] <= 'Z';
}

bool is_letter(std::string_view word) { return word.size() == 1 && word[0] >= 'A' && word[0] <= 'Z'; }

bool is_path_like(std::string_view word) {
    return word.find('\\') != std::string_view::npos || word.find('/') != std::string_view::npos ||
           (word.size() >= 2 && word[1] == ':') || word == "." || word == "..";
}

bool has_extension(std::string_view word) {
    std::string directory, name;
    split_path(word, directory, name);
    return name != "." && name != ".." && name.find('.') != std::string::npos;
}

bool is_extension_like(std::string_view word) {
    if (word.empty() || word.size() > 3) return false;
    for (char c : word)
        if (!std::isalnum(static_cast<unsigned char>(c)) &&
            std::string_view("$_-~!#%&@").find(c) == std::string_view::npos)
            return false;
    return true;
}

std::optional<long> number_of(std::string_view word) {
    std::size_t digits = 0;
    while (digits < word.size() && std::isdigit(static_cast<unsigned char>(word[digits]))) ++digits;
    if (digits == 0 || digits > 6) return std::nullopt;
    std::string_view rest = word.substr(digits);
    if (!rest.empty() && rest != "ST" && rest != "ND" && rest != "RD" && rest != "TH") return std::nullopt;
    return std::stol(std::string(word.substr(0, digits)));
}

void split_path(std::string_view path, std::string& directory, std::string& name) {
    std::size_t cut = path.find_last_of("\\/");
    if (cut == std::string_view::npos && path.size() >= 2 && path[1] == ':') cut = 1;
    if (cut == std::string_view::npos) {
        directory.clear();
        name = std::string(path);
        return;
    }
    name = std::string(path.substr(cut + 1));
    // The root keeps its backslash ("C:\", "\"); another directory loses it.
    bool root = cut == 0 || (cut == 2 && path[1] == ':') || path[cut] == ':';
    directory = std::string(path.substr(0, root ? cut + 1 : cut));
}

}  // namespace interpreter
