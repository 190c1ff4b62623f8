// COMMAND.COM's state and routines. One command line at a time: internal commands
// (ECHO, REM, PATH, SET, PROMPT, CD/CHDIR, drive changes, CLS, VER, DIR, TYPE, EXIT,
// MD/MKDIR, RD/RMDIR, DEL/ERASE, COPY, REN/RENAME, HELP),
// batch files, and programs found in the current directory or on PATH. Every message
// goes through DOS handle 1.
#pragma once

#include "interface/crt/crt.h"
#include "interface/dos/vocabulary.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace command {

struct Batch {
    std::string path;                  // fully qualified
    std::vector<std::string> params;   // %0 .. %9 (and more, unused)
};

struct Shell {
    bool echo = true;                  // ECHO ON / OFF
    bool exit_requested = false;       // EXIT
    bool cancelled = false;            // Ctrl-Break or an aborted critical error
    int last_code = 0;                 // exit code of the last command
    std::string previous_line;         // the template of the prompt's line (F1, F3, ...)
    std::optional<Batch> chain;        // a batch file named inside a batch runs in its place
};

Shell& shell();

// Output through DOS handle 1.
void print(std::string_view text);
void println(std::string_view text = "");

std::string trim(std::string_view s);
bool is_delimiter(char c);             // blank, tab, comma, semicolon, equals sign

// input.cpp: the prompt's line editor, and the Ctrl-Break and critical-error handlers.
// Returns nothing when the line was cancelled with Ctrl-Break or Ctrl-C.
std::optional<std::string> read_command_line(int max);
void install_handlers();
// Asks "Terminate batch job (Y/N)?"; true for Y.
bool ask_terminate_batch();

// prompt.cpp: the PROMPT text with its $ codes ($P$G when PROMPT is not set).
std::string expand_prompt();
void show_prompt();

// shell.cpp: one command line.
void execute_line(std::string_view line, bool in_batch);

// batch.cpp
int run_batch(Batch batch);
std::vector<std::string> split_params(std::string_view text);

// builtins.cpp: each returns the command's exit code (0, or 1 after an error message).
int cmd_echo(std::string_view args);
int cmd_path(std::string_view args);
int cmd_set(std::string_view args);
int cmd_prompt(std::string_view args);
int cmd_cd(std::string_view args);
int cmd_drive(char letter);
int cmd_cls();
int cmd_ver();
int cmd_type(std::string_view args);

// dir.cpp
int cmd_dir(std::string_view args);

// directory_commands.cpp: MD / MKDIR, RD / RMDIR.
int cmd_md(std::string_view args);
int cmd_rd(std::string_view args);

// file_commands.cpp: DEL / ERASE, COPY, REN / RENAME.
int cmd_del(std::string_view args);
int cmd_copy(std::string_view args);
int cmd_rename(std::string_view args);

// help.cpp: HELP and HELP NAME.
int cmd_help(std::string_view args);

// pager.cpp: lines a screenful at a time (when `pause` is set).
struct Pager {
    static constexpr int kPageLines = 23;
    bool pause = false;
    int lines = 0;        // printed since the last pause
    void line(std::string_view text);
};

// names.cpp: paths and name patterns of the file commands.
struct PathParts {
    std::string dir;      // up to and with the last "\" or ":", or empty
    std::string name;     // the last name
};
using dos::has_wildcards;
PathParts split_path(std::string_view path);
std::string join_path(std::string_view dir, std::string_view name);
// The target name that a pattern with wildcards makes of a source name.
std::string apply_name_pattern(std::string_view source, std::string_view pattern);

// external.cpp: a program or batch file by name, with its command tail.
int run_external(std::string_view name, std::string_view tail, bool in_batch);

}  // namespace command
