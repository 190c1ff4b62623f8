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

namespace {

enum class Internal { none, echo, rem, path, set, prompt, cd, cls, ver, dir, type, exit, md, rd, del, copy, ren, help };

struct Name {
    const char* name;
    Internal id;
};

const Name kInternal[] = {
    {"ECHO", Internal::echo}, {"REM", Internal::rem},   {"PATH", Internal::path},
    {"SET", Internal::set},   {"PROMPT", Internal::prompt}, {"CD", Internal::cd},
    {"CHDIR", Internal::cd},  {"CLS", Internal::cls},   {"VER", Internal::ver},
    {"DIR", Internal::dir},   {"TYPE", Internal::type}, {"EXIT", Internal::exit},
    {"MD", Internal::md},     {"MKDIR", Internal::md},  {"RD", Internal::rd},
    {"RMDIR", Internal::rd},  {"DEL", Internal::del},   {"ERASE", Internal::del},
    {"COPY", Internal::copy}, {"REN", Internal::ren},   {"RENAME", Internal::ren},
    {"HELP", Internal::help},
};

// Characters that end an internal command's name: "CD..", "CD\", "ECHO.", "DIR/W".
bool ends_name(char c) { return is_delimiter(c) || c == '/' || c == '\\' || c == '.' || c == '+' || c == '"' || c == '['; }

Internal internal_command(std::string_view line, size_t& name_len) {
    size_t n = 0;
    while (n < line.size() && std::isalpha(static_cast<unsigned char>(line[n]))) ++n;
    if (n == 0 || (n < line.size() && !ends_name(line[n]))) return Internal::none;
    std::string word = crt::upper_case(line.substr(0, n));
    for (const Name& k : kInternal)
        if (word == k.name) {
            name_len = n;
            return k.id;
        }
    return Internal::none;
}

}  // namespace

void execute_line(std::string_view raw, bool in_batch) {
    Shell& sh = shell();
    std::string line = trim(raw);
    // Leading separators are ignored, as DOS does.
    size_t skip = 0;
    while (skip < line.size() && is_delimiter(line[skip])) ++skip;
    line.erase(0, skip);
    if (line.empty()) return;

    // A drive change: "A:".
    if (line.size() == 2 && line[1] == ':' && std::isalpha(static_cast<unsigned char>(line[0]))) {
        sh.last_code = cmd_drive(static_cast<char>(std::toupper(static_cast<unsigned char>(line[0]))));
        return;
    }
    size_t name_len = 0;
    Internal id = internal_command(line, name_len);
    std::string_view args = std::string_view(line).substr(name_len);
    switch (id) {
        case Internal::echo: sh.last_code = cmd_echo(args); return;
        case Internal::rem: return;
        case Internal::path: sh.last_code = cmd_path(args); return;
        case Internal::set: sh.last_code = cmd_set(args); return;
        case Internal::prompt: sh.last_code = cmd_prompt(args); return;
        case Internal::cd: sh.last_code = cmd_cd(args); return;
        case Internal::cls: sh.last_code = cmd_cls(); return;
        case Internal::ver: sh.last_code = cmd_ver(); return;
        case Internal::dir: sh.last_code = cmd_dir(args); return;
        case Internal::type: sh.last_code = cmd_type(args); return;
        case Internal::exit: sh.exit_requested = true; return;
        case Internal::md: sh.last_code = cmd_md(args); return;
        case Internal::rd: sh.last_code = cmd_rd(args); return;
        case Internal::del: sh.last_code = cmd_del(args); return;
        case Internal::copy: sh.last_code = cmd_copy(args); return;
        case Internal::ren: sh.last_code = cmd_rename(args); return;
        case Internal::help: sh.last_code = cmd_help(args); return;
        case Internal::none: break;
    }
    // A program: its name runs up to a blank or a switch; the rest is its command tail.
    size_t end = 0;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '/' && line[end] != ',' &&
           line[end] != ';' && line[end] != '=' && line[end] != '+')
        ++end;
    sh.last_code = run_external(std::string_view(line).substr(0, end), std::string_view(line).substr(end), in_batch);
}

}  // namespace command
