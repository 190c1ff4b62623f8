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

struct TextLines {
    std::vector<std::string_view> lines;   // each with its own line end, if it has one
    std::string_view tail;                 // from the first Ctrl-Z on (empty without one)
};

// Splits the text before the first Ctrl-Z into lines, each ending after its LF.
TextLines split_lines(std::string_view text);
// A line without its line end (LF, or CR LF).
std::string_view line_content(std::string_view line);

// A PATH statement: after leading blanks (not tabs), in any case, the line begins with
// "PATH ", "SET PATH ", "PATH=" or "SET PATH=". Reading and writing use this one rule,
// so an indented statement is read into the list and replaced when the file is written.
bool is_path_statement(std::string_view line);
// The directories a PATH statement names: the keyword (up to the first "=", or the first
// blank when there is none) is dropped, one trailing ";" is ignored, the rest is cut at
// every ";"; empty pieces and "%PATH%" give nothing. Pieces are upper-cased and keep
// their inner and leading blanks.
std::vector<std::string> statement_pieces(std::string_view line);
// Appends the pieces of every PATH statement of the text to the list, in file order.
// Returns whether the text holds a PATH statement.
bool read_path_statements(std::string_view text, PathList& list);

// The line that starts the first-boot introduction from the product directory:
// "C:\ORVALDOS\$intro$.exe".
std::string intro_line(std::string directory);

// What install mode adds: the introduction's line (in AUTOEXEC.BAT only) and the REM
// line (in both files).
struct InstallExtras {
    bool wanted = false;
    std::string intro_line;
};

struct NewContents {
    std::string autoexec;      // the new AUTOEXEC.BAT
    std::string second_copy;   // the same without the introduction's line
};

// The new file from the old text (nullptr: there was none) and the new statement. The
// first PATH statement is replaced by the new one (followed, with extras, by the
// introduction's line and the REM line), later ones are left out; a text without one
// gets the statement after its last line (and, with extras, the introduction's line
// after it). A last line without a line end gets one before a line is added after it.
NewContents compose(const std::string* old_text, std::string_view statement, const InstallExtras& extras);

}  // namespace path_editor
