// AUTOEXEC.BAT as text: its lines, its PATH statements, and the new contents written
// in their place. Pure text routines; autoexec_file.cpp does the DOS file work.
//
//   PathList list;
//   read_path_statements(bytes, list);               // every PATH statement's pieces
//   NewContents out = compose(&bytes, build_statement(list), extras);
//
// The file is kept byte for byte apart from its PATH statements: every other line keeps
// its own line end (CR LF, LF, or none on a last line), blanks and case, and whatever
// follows a Ctrl-Z (the end of the text for DOS) is kept after the lines as it stands.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "programs/path_editor/path_list.h"

namespace path_editor {

// The end of a batch file's text for DOS.
inline constexpr char kCtrlZ = '\x1A';
// Line end of the lines the editor writes.
inline constexpr std::string_view kLineEnd = "\r\n";
inline constexpr std::string_view kRemLine = "REM    Orvale DOS has been added to your path";
// The longest line COMMAND.COM reads from a batch file whole; the rest of a longer
// line is cut off at boot, and %PATH% in a later statement is cut to it as well.
inline constexpr std::size_t kCommandLineMax = 127;

struct TextLines {
    std::vector<std::string_view> lines;  // each with its own line end, if it has one
    std::string_view tail;  // from the first Ctrl-Z on (empty without one)
};

// Splits the text before the first Ctrl-Z into lines, each ending after its LF.
TextLines split_lines(std::string_view text);
// A line without its line end (LF, or CR LF).
std::string_view line_content(std::string_view line);

// A PATH statement is a line COMMAND.COM runs as one: after blanks and tabs, an "@" and
// separators (blank, tab, ",", ";", "="), in any case, either PATH followed by the end
// or a character that ends a command name and a text that is not empty ("PATH;" clears
// the PATH; "PATH" alone only shows it), or SET followed by such a character and
// "PATH=" (blanks and tabs around the name allowed). Reading and writing use this one
// rule, so whatever COMMAND.COM takes for a PATH statement is read into the list and is
// the line the new statement replaces.
bool is_path_statement(std::string_view line);
// The directories a PATH statement names: the text after the first "=", or without one
// after the word PATH and the blanks and tabs that follow it; one trailing ";" is
// ignored, the rest is cut at every ";". A control character (a stray CR, a tab) ends
// the piece it is in. Empty pieces and "%PATH%" give nothing. Pieces are upper-cased and
// keep their inner and leading blanks.
std::vector<std::string> statement_pieces(std::string_view line);
// Appends the pieces of every PATH statement of the text to the list, in file order.
// Returns whether the text holds a PATH statement.
bool read_path_statements(std::string_view text, PathList& list);

// A boot-menu file: its PATH statements stand in two or more of the sections that its
// labels (":NAME" lines; "::" lines are remarks) divide it into, so that which of them
// runs depends on the branch the boot takes. Merging them would lose every branch's
// own PATH.
bool has_branches(std::string_view text);

// The line that starts the first-boot introduction from the product directory:
// "C:\ORVALDOS\$intro$.exe".
std::string intro_line(std::string directory);
// A line that starts the first-boot introduction: its text (blanks around it aside) is
// "$intro$.exe" or ends with "\$intro$.exe", in any case.
bool is_intro_line(std::string_view line);

// What the rewrite adds and keeps beside the new statement.
struct InstallExtras {
    bool wanted = false;  // install mode: the introduction's line and the REM line
    std::string intro_line;
    bool keep_intro_lines = true;  // lines of the file that start the introduction stay
};

struct NewContents {
    std::string autoexec;  // the new AUTOEXEC.BAT
    std::string second_copy;  // the same without the lines that start the introduction
    bool starts_intro = false;  // the new AUTOEXEC.BAT holds such a line
    std::size_t longest_statement = 0;  // the longest PATH statement written, in characters
    bool changed = false;  // a boot-menu file: some statement lacked the directory
};

// The new file from the old text (nullptr: there was none) and the new statement. The
// first PATH statement is replaced by the new one (an "@" before it is kept; with
// extras, the introduction's line and the REM line follow it), later ones are left
// out; a text without one gets the statement after its last line (and, with extras,
// the introduction's line after it). A last line without a line end gets one before a
// line is added after it.
NewContents compose(const std::string* old_text, std::string_view statement, const InstallExtras& extras);
// A boot-menu file in install mode: the directory goes at the head of every PATH
// statement that does not name it yet, each line keeping the rest of its text and its
// line end; with extras, the introduction's line and the REM line go after the last
// line, where the branches of such a file meet.
NewContents compose_branches(const std::string& old_text, std::string_view directory,
                             const InstallExtras& extras);

}  // namespace path_editor
