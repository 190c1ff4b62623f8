// The small internal commands: ECHO, PATH, SET, PROMPT, CD/CHDIR, drive changes, CLS,
// VER, TYPE and VOL.
#include <cctype>
#include <cstdio>

#include "interface/bios/bios.h"
#include "interface/crt/crt.h"
#include "interface/dos/dos.h"
#include "programs/command/shell.h"

namespace command {
namespace {

// The text after a command's name without the one delimiter that separates them.
std::string_view after_delimiter(std::string_view args) {
    // Only one character goes, so further blanks survive for ECHO to print: "  hi" becomes " hi".
    if (!args.empty() && (is_delimiter(args[0]))) args.remove_prefix(1);
    return args;
}

// Drive letter of "X:" at the start of a path, or -1.
int drive_of(std::string_view path) {
    // Looks at the first two characters only, so "C:" and "C:\WORK" both give 2; callers that want
    // a bare drive check the length themselves. The casts matter because isalpha and toupper are
    // undefined for negative char values.
    if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
        return std::toupper(static_cast<unsigned char>(path[0])) - 'A';
    return -1;
}

}  // namespace

int cmd_echo(std::string_view args) {
    Shell& sh = shell();
    // Tested before the ON and OFF words, so ".ON" prints "ON" and leaves the echo state alone,
    // and a lone "." prints an empty line.
    if (!args.empty() && args[0] == '.') {
        println(args.substr(1));
        return 0;
    }
    // The trimmed, upper-cased copy serves only to recognise the keywords; the message is printed
    // from the original text, with its case and inner spacing.
    std::string word = crt::upper_case(trim(args));
    if (word.empty()) {
        println(sh.echo ? "ECHO is on." : "ECHO is off.");
    } else if (word == "ON") {
        sh.echo = true;
    } else if (word == "OFF") {
        sh.echo = false;
    } else {
        println(after_delimiter(args));
    }
    return 0;
}

int cmd_path(std::string_view args) {
    std::string value = trim(args);
    while (!value.empty() && (value[0] == '=' || value[0] == ' ' || value[0] == '\t')) value.erase(0, 1);
    if (value.empty()) {
        std::string path = dos::get_env("PATH");
        println(path.empty() ? "No Path" : "PATH=" + path);
        return 0;
    }
    // A lone ";" empties the path; it needs its own form because no value at all means "show the
    // path".
    if (value == ";") {
        dos::set_env("PATH", "");
        return 0;
    }
    dos::set_env("PATH", crt::upper_case(value));
    return 0;
}

int cmd_set(std::string_view args) {
    std::string text = trim(args);
    if (text.empty()) {
        for (const std::string& e : dos::environment()) println(e);
        return 0;
    }
    size_t eq = text.find('=');
    // Both "NAME" without "=" and "=value" with a blank name are refused before the environment is
    // touched.
    if (eq == std::string::npos || trim(std::string_view(text).substr(0, eq)).empty()) {
        println("Syntax error");
        return 1;
    }
    std::string name = crt::upper_case(trim(std::string_view(text).substr(0, eq)));
    // Splits at the first "=", so "a=b=c" sets A to "b=c". Only the name is upper-cased; the value
    // keeps its case and any blanks right after the "=".
    dos::set_env(name, std::string_view(text).substr(eq + 1));
    return 0;
}

int cmd_prompt(std::string_view args) {
    std::string text(after_delimiter(args));
    while (!text.empty() && (text[0] == '=')) text.erase(0, 1);
    dos::set_env("PROMPT", trim(text));  // empty: back to the standard prompt
    return 0;
}

int cmd_cd(std::string_view args) {
    std::string target = trim(after_delimiter(args));
    // With no argument or just "X:", the directory is shown and nothing changes.
    if (target.empty() || (target.size() == 2 && target[1] == ':')) {
        int drive = target.empty() ? dos::get_current_drive() : drive_of(target);
        std::string cwd;
        // Drives count from 0 here but from 1 in this call, so C: is 2 and is passed as 3. The
        // negative check comes first, as drive_of gives -1 for something like "1:".
        if (drive < 0 || dos::get_current_directory(drive + 1, cwd) != dos::OK) {
            println("Invalid drive");
            return 1;
        }
        println(std::string(1, static_cast<char>('A' + drive)) + ":\\" + cwd);
        return 0;
    }
    if (dos::change_directory(target) != dos::OK) {
        println("Invalid directory");
        return 1;
    }
    return 0;
}

// Expects an upper-case letter: 'C' gives 2, while 'c' would give 34.
int cmd_drive(char letter) {
    int drive = letter - 'A';
    dos::select_drive(drive);
    // Success is judged by reading the current drive back after the selection.
    if (dos::get_current_drive() != drive) {
        println("Invalid drive");
        return 1;
    }
    return 0;
}

int cmd_cls() {
    // A line count of 0 makes the BIOS scroll blank the whole window; the cursor does not move
    // with it and is set separately.
    bios::scroll_up(0, 0, bios::kRows - 1, bios::kCols - 1, 0, 0x07);
    bios::set_cursor(0, 0);
    return 0;
}

int cmd_ver() {
    int major = 0, minor = 0;
    dos::get_version(major, minor);
    char buf[40];
    std::snprintf(buf, sizeof buf, "MS-DOS Version %d.%02d", major, minor);
    println();
    println(buf);
    println();
    return 0;
}

int cmd_type(std::string_view args) {
    std::vector<std::string> names = split_params(args);
    if (names.empty()) {
        println("Required parameter missing");
        return 1;
    }
    if (names.size() > 1) {
        println("Too many parameters - " + crt::upper_case(names[1]));
        return 1;
    }
    std::string name = crt::upper_case(names[0]);
    if (has_wildcards(name)) {
        println("Invalid filename or file not found");
        return 1;
    }
    int handle = -1;
    int rc = dos::open(name, dos::O_READ, handle);
    if (rc != dos::OK) {
        // A critical error that was failed ends the command with code 1 but no message from here.
        if (rc == dos::E_ACCESS_DENIED)
            println("Access denied");
        else if (rc != dos::E_FAIL_ON_INT24)
            println("File not found - " + name);
        return 1;
    }
    std::string buffer(4096, '\0');
    int result = 0;
    // The break flag is looked at before each read, so a cancelled listing stops between blocks of
    // 4096 bytes and still reaches the close below.
    while (!shell().cancelled) {
        uint32_t got = 0;
        rc = dos::read(handle, buffer.data(), static_cast<uint32_t>(buffer.size()), got);
        if (rc != dos::OK) {
            // Leaves the loop rather than returning, so that the handle is closed on a read error
            // too.
            result = 1;
            break;
        }
        if (got == 0) break;
        std::string_view chunk(buffer.data(), got);
        size_t eof = chunk.find('\x1a');  // Ctrl-Z ends a text file
        // Without a Ctrl-Z, eof is npos and the whole chunk is printed; otherwise only the text
        // before it is, and reading ends.
        print(chunk.substr(0, eof));
        if (eof != std::string_view::npos) break;
    }
    dos::close(handle);
    return result;
}

int cmd_vol(std::string_view args) {
    std::vector<std::string> words = split_params(args);
    if (words.size() > 1) {
        println("Too many parameters - " + crt::upper_case(words[1]));
        return 1;
    }
    int drive = words.empty() ? dos::get_current_drive() : drive_of(words[0]);
    std::string full;
    // Accepts nothing longer than "X:", so "C:\WORK" is refused. The truename call only tests the
    // drive; its resulting path is not used.
    if (drive < 0 || (!words.empty() && words[0].size() > 2) ||
        dos::truename(std::string(1, static_cast<char>('A' + drive)) + ":\\", full) != dos::OK) {
        println("Invalid drive specification");
        return 1;
    }
    char letter = static_cast<char>('A' + drive);
    std::string label = volume_label(letter);
    println();
    if (label.empty())
        println(std::string(" Volume in drive ") + letter + " has no label");
    else
        println(std::string(" Volume in drive ") + letter + " is " + label);
    return 0;
}

}  // namespace command
