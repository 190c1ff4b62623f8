// The internal commands: each name with its routine and its HELP text, in one table.
// A name ends at a blank or a separator, or at a character that may follow it directly
// ("CD..", "CD\", "ECHO.", "DIR/W").
#include <cctype>

#include "interface/crt/crt.h"
#include "programs/command/shell.h"

namespace command {
namespace {

// Returns 0 without reading its text, so whatever follows REM is dropped here.
int cmd_rem(std::string_view) { return 0; }

// Only raises a flag and returns as usual; the leaving is done by the code that tests
// exit_requested. cmd_for tests it before each item, so an EXIT in a FOR command stops the items
// still to come.
int cmd_exit(std::string_view) {
    shell().exit_requested = true;
    return 0;
}

// A name here must be upper case and made of letters alone, because find_internal upper-cases the
// leading letters of the line and compares them whole. A nullptr text marks a second name (CHDIR,
// ERASE, MKDIR, RENAME, RMDIR) that shares its routine with the main one, so a reader of the texts
// must allow for null. CLS and VER go through lambdas because their routines take no argument.
const std::vector<InternalCommand> kCommands = {
    {"ASK", cmd_ask,
     "Takes a request in English.\n\n"
     "ASK                  opens the command editor (CMDLINE), where the request is typed\n"
     "ASK words...         hands the words to the interpreter ($) directly\n\n"
     "Example: ASK list the BAK files in C:\\WORK"},
    {"CALL", cmd_call,
     "Runs a batch file from a batch file and comes back.\n\n"
     "CALL [drive:][path]filename [parameters]"},
    {"CD", cmd_cd,
     "Shows the current directory or changes it.\n\n"
     "CD [drive:][path]\nCD [..]\n\n"
     "CD drive: shows that drive's current directory; CHDIR is the same command."},
    {"CHDIR", cmd_cd, nullptr},
    {"CLS", [](std::string_view) { return cmd_cls(); }, "Clears the screen.\n\nCLS"},
    {"COPY", cmd_copy,
     "Copies one or more files.\n\n"
     "COPY source [destination] [/A | /B] [/V]\n"
     "COPY file1+file2 destination\n"
     "COPY CON filename    the lines typed, up to Ctrl-Z (or F6) and Enter\n\n"
     "A pattern in the destination takes the source's characters (COPY *.DOC *.BAK);\n"
     "several files onto one name are joined."},
    {"DATE", cmd_date, "Shows or sets the date.\n\nDATE [mm-dd-yy]"},
    {"DEL", cmd_del,
     "Deletes files.\n\nDEL [drive:][path]filename\n\n"
     "All the files of a directory only after \"Are you sure (Y/N)?\"; ERASE is the same."},
    {"DIR", cmd_dir,
     "Lists the files and subdirectories of a directory.\n\n"
     "DIR [drive:][path][filename] [/P] [/W] [/A] [/B]\n\n"
     "  /P  pauses after each screenful   /W  wide list\n"
     "  /A  hidden and system files too   /B  names only"},
    {"ECHO", cmd_echo,
     "Shows a message, or turns the echo of batch lines on or off.\n\n"
     "ECHO [ON | OFF]\nECHO [message]\nECHO.               an empty line"},
    {"ERASE", cmd_del, nullptr},
    {"EXIT", cmd_exit, "Leaves the command interpreter.\n\nEXIT"},
    {"FOR", cmd_for,
     "Runs a command for each file of a set.\n\n"
     "FOR %variable IN (set) DO command [parameters]\n\n"
     "In a batch file the variable is written %%variable.\n"
     "Example: FOR %F IN (*.BAK) DO TYPE %F"},
    {"GOTO", cmd_goto, "Goes on at a label of the batch file (a line :label).\n\nGOTO label"},
    {"HELP", cmd_help,
     "Lists the programs, or tells about one program or command.\n\n"
     "HELP\nHELP name            a program (FILESCAN) or a command of the prompt (DIR)"},
    {"IF", cmd_if,
     "Runs a command only when a condition holds (in batch files).\n\n"
     "IF [NOT] ERRORLEVEL number command   the last program's exit code is number or more\n"
     "IF [NOT] string1==string2 command\n"
     "IF [NOT] EXIST filename command"},
    {"MD", cmd_md, "Makes a directory.\n\nMD [drive:]path\n\nMKDIR is the same command."},
    {"MKDIR", cmd_md, nullptr},
    {"MORE", cmd_more,
     "Shows its input a screenful at a time.\n\n"
     "MORE < [drive:][path]filename\ncommand | MORE\nMORE [drive:][path]filename"},
    {"MOVE", cmd_move,
     "Moves files to another directory, or renames a directory.\n\n"
     "MOVE [/Y | /-Y] [drive:][path]filename[,...] destination\n\n"
     "An existing file is replaced only after a question, unless /Y."},
    {"PATH", cmd_path,
     "Shows or sets where programs are searched for.\n\n"
     "PATH [[drive:]path[;...]]\nPATH ;              no search path"},
    {"PAUSE", cmd_pause, "Waits for a key: \"Press any key to continue . . .\"\n\nPAUSE"},
    {"PROMPT", cmd_prompt,
     "Changes the prompt.\n\nPROMPT [text]\n\n"
     "  $P drive and directory  $G >  $L <  $B |  $Q =  $$ $  $_ new line\n"
     "  $D date  $T time  $V version  $N drive  $E Esc  $H backspace"},
    {"RD", cmd_rd, "Removes an empty directory.\n\nRD [drive:]path\n\nRMDIR is the same command."},
    {"REM", cmd_rem, "A remark in a batch file.\n\nREM [comment]"},
    {"REN", cmd_rename,
     "Renames files.\n\nREN [drive:][path]filename1 filename2\n\nRENAME is the same command."},
    {"RENAME", cmd_rename, nullptr},
    {"RMDIR", cmd_rd, nullptr},
    {"SET", cmd_set, "Shows, sets or removes environment variables.\n\nSET [variable=[string]]"},
    {"SHIFT", cmd_shift, "Moves a batch file's parameters down by one: %1 becomes %0.\n\nSHIFT"},
    {"TIME", cmd_time, "Shows or sets the time.\n\nTIME [hours:minutes[:seconds[.hundredths]]][a|p]"},
    {"TYPE", cmd_type, "Shows a text file.\n\nTYPE [drive:][path]filename"},
    {"VER", [](std::string_view) { return cmd_ver(); }, "Shows the DOS version.\n\nVER"},
    {"VOL", cmd_vol, "Shows a drive's volume label.\n\nVOL [drive:]"},
};

// The dot lets "ECHO." and "CD.." through, but it also makes "DIR.EXE" find the internal DIR. A
// character added here is taken away from the names of external programs in the same way.
bool ends_name(char c) {
    return is_delimiter(c) || c == '/' || c == '\\' || c == '.' || c == '+' || c == '"' || c == '[';
}

}  // namespace

const std::vector<InternalCommand>& internal_commands() { return kCommands; }

// The line must begin with the name itself: a leading blank gives n = 0 and no match, which is why
// cmd_call strips delimiters first. name_len is written only on a match. The pointer leads into
// the constant table, so the caller neither frees nor changes it. For "cd.." the letters end at n
// = 2, the dot may follow a name, "CD" matches and ".." is left as the argument.
const InternalCommand* find_internal(std::string_view line, size_t& name_len) {
    // isalpha needs the cast: a negative char, as a letter above 127 can be, would be undefined
    // for it.
    size_t n = 0;
    while (n < line.size() && std::isalpha(static_cast<unsigned char>(line[n]))) ++n;
    // A name may also end with the line; the size test comes first so that line[n] is not read
    // past the end.
    if (n == 0 || (n < line.size() && !ends_name(line[n]))) return nullptr;
    std::string word = crt::upper_case(line.substr(0, n));
    for (const InternalCommand& c : kCommands)
        if (word == c.name) {
            // The length covers the letters only, so the character that ended the name stays with
            // the arguments: "DIR/W" gives 3 and leaves "/W".
            name_len = n;
            return &c;
        }
    // A well-formed word that is not in the table; cmd_call then tries it as a program or batch
    // file.
    return nullptr;
}

}  // namespace command
