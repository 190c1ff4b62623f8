// The words of a request: split, folded to upper case and cleaned of the punctuation
// that English puts around them, and the small tests that tell names, patterns, drive
// letters and numbers apart.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace interpreter {

// Splits at blanks, tabs and commas, folds to upper case, removes quotes and brackets
// around a word, the end punctuation of a sentence (",;!", a "." unless the word is a
// wildcard pattern or its last name is "." or "..") and a possessive "'S". A "?" at the
// end of a word stays (it is a wildcard), except at the end of the last word, where it
// is the question mark of the sentence (but "LETTER.?" and "*.BA?" keep theirs).
std::vector<std::string> request_words(std::string_view text);

// A request's words, and what its punctuation said: whether the last word ended in the
// question mark of a sentence, and before which words a "!" ended a sentence.
struct RequestText {
    std::vector<std::string> words;
    bool question_mark = false;
    std::vector<std::size_t> breaks;  // indexes of the words that follow a "!"
};
RequestText read_request(std::string_view text);

// The text as it may be shown: control characters as ^@ to ^_ (ESC as ^[, BEL as ^G),
// DEL as ^?, so that no typed byte reaches the screen raw. CR LF pairs, the row breaks
// of a message, stay.
std::string printable(std::string_view text);

// "*" or "?" in the last name of a path.
bool has_wildcard(std::string_view word);
// "*" or "?" anywhere in a path: in its last name or in a directory before it.
bool has_any_wildcard(std::string_view word);
// A drive letter with its colon alone: "C:".
bool is_drive_word(std::string_view word);
// One letter A-Z.
bool is_letter(std::string_view word);
// Something DOS would read as a path rather than a plain name: a drive, a backslash,
// "." or "..".
bool is_path_like(std::string_view word);
// The last name of a path holds a dot (README.TXT, C:\WORK\A.BAK), "." and ".." aside.
bool has_extension(std::string_view word);
// Can stand as the extension of a DOS name: 1 to 3 letters, digits or $ _ - ~ ! # % & @.
bool is_extension_like(std::string_view word);
// Decimal digits, or an ordinal such as 25TH: the number.
std::optional<long> number_of(std::string_view word);

// Splits a path at its last backslash (or after "X:"): the directory part ("" when
// there is none; "C:\" and "\" for a root) and the last name.
void split_path(std::string_view path, std::string& directory, std::string& name);

}  // namespace interpreter
