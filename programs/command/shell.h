// COMMAND.COM's state and routines. One command line at a time: redirection and pipes,
// the internal commands of the table in commands.cpp, drive changes, batch files, and
// programs found in the current directory or on PATH. Every message goes through DOS
// handle 1, so that it follows a redirection as in DOS.
#pragma once

#include "interface/crt/crt.h"
#include "interface/dos/vocabulary.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace command {

struct Batch {
    std::string path;  // fully qualified
    std::vector<std::string> params;  // %0 .. %9, and those that SHIFT brings in
    size_t shift = 0;  // SHIFTs so far: %0 is params[shift]
    std::vector<std::string> lines;  // the file's lines, read when it starts
    size_t next = 0;  // the line to run next (GOTO moves it)
    std::string param(size_t n) const {
        return shift + n < params.size() ? params[shift + n] : std::string();
    }
};

struct Shell {
    bool echo = true;  // ECHO ON / OFF
    bool exit_requested = false;  // EXIT
    bool cancelled = false;  // Ctrl-Break or an aborted critical error
    bool end_batches = false;  // "Terminate batch job" answered Y: every level ends
    int last_code = 0;  // exit code of the last command
    int errorlevel = 0;  // exit code of the last program (IF ERRORLEVEL)
    bool in_for = false;  // FOR's command is running (FOR cannot nest)
    std::string previous_line;  // the template of the prompt's line (F1, F3, ...)
    Batch* batch = nullptr;  // the batch file running, for SHIFT and GOTO
    std::optional<Batch> chain;  // a batch file named inside a batch runs in its place
};

Shell& shell();

// Output through DOS handle 1.
void print(std::string_view text);
void println(std::string_view text = "");

std::string trim(std::string_view s);
bool is_delimiter(char c);  // blank, tab, comma, semicolon, equals sign

// input.cpp: the prompt's line editor, and the Ctrl-Break and critical-error handlers.
// Returns nothing when the line was cancelled with Ctrl-Break or Ctrl-C.
std::optional<std::string> read_command_line(int max);
// A line typed in answer to a question (DATE, TIME), without the prompt's template.
std::optional<std::string> read_answer(int max);
// One key from the keyboard, whatever standard input is (a pipe into MORE): its
// character, 0 for an extended key; nothing for Ctrl-C or Ctrl-Break, which shows "^C"
// and marks the command cancelled, as a break at a question does in DOS.
std::optional<uint8_t> read_key();
// PAUSE's and the pager's "Press any key to continue . . ." and a key.
void wait_for_key();
void install_handlers();
// Asks "Terminate batch job (Y/N)?"; true for Y.
bool ask_terminate_batch();

// prompt.cpp: the PROMPT text with its $ codes ($P$G when PROMPT is not set).
std::string expand_prompt();
void show_prompt();

// shell.cpp: one command line, its redirections and pipes first (redirect.cpp).
void execute_line(std::string_view line, bool in_batch);
// One command of a line, its redirections already made.
void execute_command(std::string_view line, bool in_batch);
// A program's name runs up to a blank or a switch; the rest of the line is its tail.
size_t program_name_end(std::string_view line);

// redirect.cpp: runs the parts of a line between "|" one after the other, each with the
// "<", ">" and ">>" it names, the output of each part going to the next through a
// temporary file.
void run_with_redirection(std::string_view line, bool in_batch);

// commands.cpp: the internal commands, one table.
using CommandRoutine = int (*)(std::string_view args);
struct InternalCommand {
    const char* name;
    CommandRoutine run;  // its exit code: 0, or 1 after an error message
    const char* help;  // HELP NAME: what it does and its command line
};
// The command whose name begins the line, or nullptr; `name_len` gets the name's length.
const InternalCommand* find_internal(std::string_view line, size_t& name_len);
const std::vector<InternalCommand>& internal_commands();

// batch.cpp
// Runs a batch file to its end; `called` for CALL, which comes back to the caller.
int run_batch(Batch batch, bool called = false);
std::vector<std::string> split_params(std::string_view text);

// control.cpp: the batch commands IF, FOR, GOTO, CALL, SHIFT and PAUSE.
int cmd_if(std::string_view args);
int cmd_for(std::string_view args);
int cmd_goto(std::string_view args);
int cmd_call(std::string_view args);
int cmd_shift(std::string_view args);
int cmd_pause(std::string_view args);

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
int cmd_vol(std::string_view args);

// clock_commands.cpp: DATE and TIME.
int cmd_date(std::string_view args);
int cmd_time(std::string_view args);

// more.cpp: MORE, standard input (or a file) a screenful at a time.
int cmd_more(std::string_view args);

// ask.cpp: ASK, a request in English: the command editor, or the interpreter directly.
int cmd_ask(std::string_view args);

// dir.cpp
int cmd_dir(std::string_view args);
std::string volume_label(char drive);  // "" when the drive has none

// directory_commands.cpp: MD / MKDIR, RD / RMDIR.
int cmd_md(std::string_view args);
int cmd_rd(std::string_view args);

// file_commands.cpp: DEL / ERASE, COPY, REN / RENAME.
int cmd_del(std::string_view args);
int cmd_copy(std::string_view args);
int cmd_rename(std::string_view args);
// One file copied to a new name, its date and time kept; false after a message.
bool copy_file(const std::string& source, const std::string& target);
bool is_directory(const std::string& path);

// move.cpp: MOVE, files to another directory or drive, or a directory to a new name.
int cmd_move(std::string_view args);

// help.cpp: HELP and HELP NAME.
int cmd_help(std::string_view args);

// pager.cpp: lines a screenful at a time (when `pause` is set).
struct Pager {
    static constexpr int kPageLines = 23;
    bool pause = false;
    int lines = 0;  // printed since the last pause
    void line(std::string_view text);
};

// names.cpp: paths and name patterns of the file commands.
struct PathParts {
    std::string dir;  // up to and with the last "\" or ":", or empty
    std::string name;  // the last name
};
using dos::has_wildcards;
PathParts split_path(std::string_view path);
std::string join_path(std::string_view dir, std::string_view name);
// The target name that a pattern with wildcards makes of a source name.
std::string apply_name_pattern(std::string_view source, std::string_view pattern);

// external.cpp: a program or batch file by name, with its command tail. A batch file
// named in a batch file runs in its place, unless `called` (CALL).
int run_external(std::string_view name, std::string_view tail, bool in_batch, bool called = false);
// The file a command name runs (found as the prompt finds it), or "".
std::string find_program(const std::string& name);

}  // namespace command
