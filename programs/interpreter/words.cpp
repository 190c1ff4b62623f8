// Cleaning the words of a request and telling their shapes apart.
#include "programs/interpreter/words.h"

#include <cctype>

#include "interface/dos/vocabulary.h"
#include "interface/text/text.h"

namespace interpreter {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == ','; }

std::string clean(std::string word) {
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
    // and a word made of dots (".", "..") stays a path.
    for (bool again = true; again && !word.empty();) {
        again = strip_back(",;!\"')");
        if (word.find_first_not_of('.') == std::string::npos) break;
        if (word.find('*') == std::string::npos && (word.back() == '.' || word.back() == '?')) {
            word.pop_back();
            again = true;
        }
    }
    if (word.size() > 2 && word.ends_with("'S")) word.resize(word.size() - 2);
    return word;
}

}  // namespace

std::vector<std::string> request_words(std::string_view text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && is_blank(text[i])) ++i;
        std::size_t start = i;
        while (i < text.size() && !is_blank(text[i])) ++i;
        if (i > start) {
            std::string word = clean(machine::ascii_upper(text.substr(start, i - start)));
            if (!word.empty()) words.push_back(std::move(word));
        }
    }
    return words;
}

bool has_wildcard(std::string_view word) {
    std::string directory, name;
    split_path(word, directory, name);
    return dos::has_wildcards(name);
}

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
        if (!std::isalnum(static_cast<unsigned char>(c)) && std::string_view("$_-~!#%&@").find(c) == std::string_view::npos)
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
