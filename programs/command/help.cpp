// HELP and HELP NAME: the guide to the programs (docs/programs.md, built into the
// interpreter) at the prompt.
//
//   HELP          each program on a line: its name, what it does, an example; then the
//                 commands of this prompt
//   HELP NAME     that program's entry, a screenful at a time, or the command's help
//
// An entry is a section of the guide whose heading names a program file
// ("## FILESCAN.EXE - list, hide, show or delete files"); its example is the first
// indented line after the line "Examples on the demo machine:", the machine where HELP is
// read. An entry whose examples need another machine (the installation diskette) says
// so in the list instead. The guide's Markdown is shown as plain text: pictures left
// out, links as their text, no backticks or stars.
#include <cstdio>

#include "interface/crt/crt.h"
#include "programs/command/shell.h"

namespace command {

extern const char kProgramsGuide[];

namespace {

constexpr size_t kNameWidth = 9, kSummaryWidth = 34, kLineWidth = 79;
constexpr std::string_view kDemoExamples = "Examples on the demo machine";

struct Entry {
    std::string file;  // FILESCAN.EXE
    std::string summary;  // list, hide, show or delete files
    std::string example;  // FILESCAN *C:\WORK +S*.BAK
    bool elsewhere = false;  // its examples need another machine
    std::vector<std::string_view> lines;  // the section, heading first
};

std::vector<std::string_view> guide_lines() {
    std::vector<std::string_view> lines;
    std::string_view text(kProgramsGuide);
    while (!text.empty()) {
        size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

bool is_program_file(std::string_view word) {
    std::string w = crt::upper_case(word);
    return w.size() > 4 && (w.ends_with(".EXE") || w.ends_with(".COM"));
}

std::vector<Entry> guide_entries() {
    std::vector<Entry> entries;
    bool in_entry = false, in_examples = false;
    for (std::string_view line : guide_lines()) {
        if (line.starts_with("# ") || line.starts_with("## ")) {
            in_entry = false;
            if (!line.starts_with("## ")) continue;
            std::string_view title = line.substr(3);
            size_t blank = title.find(' ');
            std::string_view file = title.substr(0, blank);
            if (!is_program_file(file)) continue;
            Entry e;
            e.file = crt::upper_case(file);
            size_t dash = title.find(" - ");
            if (dash != std::string_view::npos) e.summary = std::string(title.substr(dash + 3));
            entries.push_back(e);
            in_entry = true;
            in_examples = false;
        }
        if (!in_entry) continue;
        Entry& e = entries.back();
        e.lines.push_back(line);
        if (line.starts_with("Examples")) {
            in_examples = line.starts_with(kDemoExamples);
            if (!in_examples) e.elsewhere = true;
        }
        if (in_examples && e.example.empty() && line.starts_with("    ")) {
            std::string_view cmd = line.substr(4);
            e.example = trim(cmd.substr(0, cmd.find("  ")));
        }
    }
    return entries;
}

// The name typed after HELP against an entry: the file name, the name without its
// extension, or without the "$" around it ("VIEWER" for $VIEWER$.EXE).
bool names_entry(const std::string& typed, const Entry& e) {
    std::string base = e.file.substr(0, e.file.rfind('.'));
    std::string bare = base;
    if (bare.size() > 2 && bare.front() == '$' && bare.back() == '$') bare = bare.substr(1, bare.size() - 2);
    return typed == e.file || typed == base || (!bare.empty() && typed == bare);
}

// A line of the guide as plain text.
std::string plain(std::string_view line) {
    if (line.starts_with("## ")) line.remove_prefix(3);
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '`') continue;
        if (c == '*' && i + 1 < line.size() && line[i + 1] == '*') {
            ++i;
            continue;
        }
        // [text](target) shows as its text.
        if (c == '[') {
            size_t close = line.find("](", i);
            size_t end = close == std::string_view::npos ? close : line.find(')', close);
            if (end != std::string_view::npos) {
                out += line.substr(i + 1, close - i - 1);
                i = end;
                continue;
            }
        }
        out += c;
    }
    return out;
}

void list_programs(const std::vector<Entry>& entries) {
    Pager pager;
    pager.line("Orvale DOS programs (HELP NAME shows a program's command line and examples):");
    pager.line("");
    for (const Entry& e : entries) {
        std::string name = e.file.substr(0, e.file.rfind('.'));
        std::string line = " " + name +
                           std::string(name.size() < kNameWidth ? kNameWidth - name.size() : 1, ' ') +
                           e.summary;
        if (line.size() < 1 + kNameWidth + kSummaryWidth)
            line.resize(1 + kNameWidth + kSummaryWidth, ' ');
        else
            line += ' ';
        pager.line(line +
                   (e.example.empty() && e.elsewhere ? "(with the installation diskette)" : e.example));
    }
    pager.line("");
    // The commands, wrapped to the screen's width.
    std::string text = "Commands of this prompt:";
    for (const InternalCommand& c : internal_commands())
        if (c.help) text += std::string(" ") + c.name + ",";
    text.back() = '.';
    text += " HELP DIR tells about DIR, HELP COMMAND about the prompt.";
    size_t at = 0;
    while (at < text.size()) {
        size_t end = at + kLineWidth;
        if (end >= text.size()) {
            end = text.size();
        } else {
            size_t blank = text.rfind(' ', end);
            end = blank == std::string::npos || blank <= at ? end : blank;
        }
        pager.line(text.substr(at, end - at));
        at = end;
        while (at < text.size() && text[at] == ' ') ++at;
    }
}

// HELP NAME for an internal command; a second name of a command (ERASE) shows the
// first one's text.
bool command_help(const std::string& typed) {
    size_t name_len = 0;
    const InternalCommand* c = find_internal(typed, name_len);
    if (!c || name_len != typed.size()) return false;
    const char* help = c->help;
    for (const InternalCommand& other : internal_commands())
        if (!help && other.run == c->run && other.help) help = other.help;
    if (!help) return false;
    Pager pager;
    pager.pause = true;
    std::string_view text(help);
    while (!text.empty() && !shell().cancelled) {
        size_t end = text.find('\n');
        pager.line(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return true;
}

}  // namespace

int cmd_help(std::string_view args) {
    std::vector<std::string> words = split_params(args);
    std::vector<Entry> entries = guide_entries();
    if (words.empty()) {
        list_programs(entries);
        return 0;
    }
    std::string typed = crt::upper_case(words[0]);
    if (command_help(typed)) return 0;
    for (const Entry& e : entries) {
        if (!names_entry(typed, e)) continue;
        Pager pager;
        pager.pause = true;
        size_t last = e.lines.size();
        while (last > 0 && trim(e.lines[last - 1]).empty()) --last;
        for (size_t i = 0; i < last && !shell().cancelled; ++i) {
            if (e.lines[i].starts_with("![") || e.lines[i].starts_with("```"))
                continue;  // a picture, a fence
            pager.line(plain(e.lines[i]));
        }
        return 0;
    }
    println("No help for " + typed + "; HELP lists the programs");
    return 1;
}

}  // namespace command
