// One command line: a drive change, an internal command, or a program.
#include "programs/command/shell.h"
#include "interface/crt/crt.h"

#include <cctype>

#include "interface/dos/dos.h"

namespace command {

Shell& shell() {
    static Shell s;
    return s;
}

void print(std::string_view text) { dos::write_string(text); }

void println(std::string_view text) {
    std::string line(text);
    line += "\r\n";
    dos::write_string(line);
}

bool is_delimiter(char c) { return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '='; }

std::string trim(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r' || s[b - 1] == '\n')) --b;
    return std::string(s.substr(a, b - a));
}

size_t program_name_end(std::string_view line) {
    size_t end = 0;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '/' &&
           line[end] != ',' && line[end] != ';' && line[end] != '=' && line[end] != '+')
        ++end;
    return end;
}

void execute_line(std::string_view raw, bool in_batch) { run_with_redirection(raw, in_batch); }

void execute_command(std::string_view raw, bool in_batch) {
    Shell& sh = shell();
    // Leading separators are ignored, as DOS does; trailing blanks stay with the command
    // (ECHO prints them, a program finds them in its tail: "ECHO hi >X.TXT" writes "hi ").
    std::string line(raw);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    size_t skip = 0;
    while (skip < line.size() && is_delimiter(line[skip])) ++skip;
    line.erase(0, skip);
    if (trim(line).empty()) return;

    // A drive change: "A:".
    if (const std::string word = trim(line);
        word.size() == 2 && word[1] == ':' && std::isalpha(static_cast<unsigned char>(word[0]))) {
        sh.last_code = cmd_drive(static_cast<char>(std::toupper(static_cast<unsigned char>(word[0]))));
        return;
    }
    size_t name_len = 0;
    if (const InternalCommand* c = find_internal(line, name_len)) {
        sh.last_code = c->run(std::string_view(line).substr(name_len));
        return;
    }
    size_t end = program_name_end(line);
    sh.last_code =
        run_external(std::string_view(line).substr(0, end), std::string_view(line).substr(end), in_batch);
}

}  // namespace command
