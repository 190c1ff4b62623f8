// DOS commands as DOS users type them, each to the executor that does what the command
// means: DIR lists one directory (and below with /S), DEL deletes in one directory, RD
// removes an empty directory only. Nothing is done without the executor's questions:
// DELTREE /Y and DEL /Q still ask.
#include "programs/interpreter/dos_commands.h"

#include <algorithm>
#include <array>

#include "interface/text/text.h"
#include "programs/interpreter/commands.h"
#include "programs/interpreter/words.h"

namespace interpreter {
namespace {

// The words after the command: names (paths, patterns, drives) and switches ("/S",
// "/A:H"; "/S/P" is two), and ATTRIB's "+H" and "-H".
struct DosArgs {
    std::string command;  // as typed, in lower case: "ren", "rename"
    std::vector<std::string> names;
    std::vector<std::string> switches;  // without the slash
    std::string attribute;  // "+H", "-H" or ""

    bool has(std::string_view s) const {
        return std::find(switches.begin(), switches.end(), s) != switches.end();
    }
    bool has_prefix(std::string_view s) const {
        return std::any_of(switches.begin(), switches.end(),
                           [&](const std::string& w) { return w.starts_with(s); });
    }
};

using Handler = Outcome (*)(const DosArgs& a, const Context& c);

Outcome one_name_only(std::string_view command, std::string_view what, std::string_view example) {
    return refuse("\"" + std::string(command) + "\"", "not " + std::string(what), example);
}

// A name as DIR, DEL and ATTRIB read it: a directory (all its files), a pattern or a
// file name with its directory part, or a plain name: the file of that name alone (a
// pattern ending in "." matches names without extension).
void files_of(const Context& c, const std::string& name, bool exact_plain, std::string& directory,
              std::string& pattern) {
    if (name.empty()) {
        directory.clear();
        pattern = "*.*";
        return;
    }
    if (is_drive_word(name) || name.back() == '\\' ||
        (!has_wildcard(name) && c.is_directory && c.is_directory(full(c, name)))) {
        directory = name;
        pattern = "*.*";
        return;
    }
    split_path(name, directory, pattern);
    if (!has_wildcard(pattern) && !has_extension(pattern) && exact_plain) pattern += ".";
}

Outcome dir(const DosArgs& a, const Context& c) {
    if (a.names.size() > 1)
        return one_name_only(a.command, "which one directory or pattern", "dir C:\\WORK\\*.BAK");
    std::string directory, pattern;
    files_of(c, a.names.empty() ? "" : a.names[0], false, directory, pattern);
    return dos_file_command(c, FileAction::list, directory, pattern, a.has("S"),
                            a.has_prefix("AH") || a.has_prefix("A:H"));
}

Outcome del(const DosArgs& a, const Context& c) {
    if (a.names.size() != 1)
        return one_name_only(a.command, "which files, one name or pattern", "del C:\\WORK\\*.BAK");
    std::string directory, pattern;
    files_of(c, a.names[0], true, directory, pattern);
    return dos_file_command(c, FileAction::remove, directory, pattern, a.has("S"), false);
}

Outcome attrib(const DosArgs& a, const Context& c) {
    const FileAction action = a.attribute == "+H"   ? FileAction::hide
                              : a.attribute == "-H" ? FileAction::unhide
                                                    : FileAction::list;
    if (a.names.size() > 1)
        return one_name_only("attrib", "which files, one name or pattern", "attrib +H C:\\WORK\\*.BAK");
    if (a.names.empty() && action != FileAction::list)
        return one_name_only("attrib " + a.attribute, "which files", "attrib +H C:\\WORK\\*.BAK");
    std::string directory, pattern;
    files_of(c, a.names.empty() ? "" : a.names[0], true, directory, pattern);
    return dos_file_command(c, action, directory, pattern, a.has("S"), false);
}

Outcome deltree(const DosArgs& a, const Context& c) {
    if (a.names.size() != 1) return one_name_only(a.command, "which one directory", "deltree C:\\WORK\\OLD");
    return tree_delete_of(c, a.names[0], false);
}

Outcome rd(const DosArgs& a, const Context& c) {
    if (a.names.size() != 1) return one_name_only(a.command, "which one directory", "rd C:\\WORK\\EMPTY");
    if (a.has("S")) return tree_delete_of(c, a.names[0], false);
    const std::string target = full(c, a.names[0]);
    // RD removes an empty directory; one with files in it stays, as in DOS.
    if (!has_any_wildcard(target) && c.has_entries && c.has_entries(target))
        return refuse("\"" + a.command + " " + target + "\"",
                      target + " is not empty, and RD removes empty directories only", "dir " + target);
    return tree_delete_of(c, a.names[0], false);
}

Outcome md(const DosArgs& a, const Context& c) {
    if (a.names.size() != 1) return one_name_only(a.command, "which one directory", "md C:\\WORK\\NEW");
    return make_directory_of(c, a.names[0], false);
}

Outcome cd(const DosArgs& a, const Context& c) {
    if (a.names.empty()) return status_command("/P");
    if (a.names.size() > 1) return one_name_only(a.command, "which one directory", "cd C:\\WORK");
    return go_to(c, a.names[0], false);
}

Outcome move(const DosArgs& a, const Context& c) {
    Meaning m;
    m.targets = a.names;
    for (const std::string& n : a.names)
        if (has_extension(n) || has_wildcard(n)) m.includes.push_back(n);
    return move_command({m, c});
}

Outcome ren(const DosArgs& a, const Context& c) {
    const char* example = "ren C:\\WORK\\OLD NEW";
    if (a.names.size() != 2) return one_name_only(a.command, "which directory to which new name", example);
    if (has_extension(a.names[0]) && !(c.is_directory && c.is_directory(full(c, a.names[0]))))
        return refuse("\"" + a.command + " " + a.names[0] + "\"", "only directories can be renamed", example);
    return rename_of(c, a.names[0], a.names[1]);
}

Outcome chkdsk(const DosArgs& a, const Context& c) {
    if (a.has("F") || a.has("R"))
        return refuse("\"chkdsk /F\"", "disks are not checked or repaired here, only their free space shown",
                      "how much space is free on drive C");
    char drive = c.current_drive;
    for (const std::string& n : a.names)
        if (n.size() >= 2 && n[1] == ':') drive = n[0];
    return space_of({drive}, "");
}

Outcome format(const DosArgs& a, const Context& c) {
    (void)c;
    const char* example = "format A:";
    if (a.names.size() != 1 || !is_drive_word(a.names[0]))
        return one_name_only("format", "which diskette drive", example);
    std::string density = "/D";
    for (const std::string& s : a.switches) {
        if (s == "4" || s == "F:360" || s == "F:720") density = "/L";
        if (s == "F:1440" || s == "F:1.44" || s == "F:1200" || s == "F:1.2") density = "/H";
    }
    return format_of(a.names[0][0], density, a.has("S"));
}

Outcome type(const DosArgs& a, const Context& c) {
    if (a.names.size() != 1) return one_name_only(a.command, "which one file", "type C:\\README.TXT");
    return view_of(c, a.names[0]);
}

Outcome date(const DosArgs&, const Context& c) {
    return command("DATECALC.EXE", {"0", std::to_string(weekday_of(c.today)), "$"});
}
Outcome mem(const DosArgs&, const Context&) { return status_command("/M"); }
Outcome ver(const DosArgs&, const Context&) { return status_command("/V"); }
Outcome time(const DosArgs&, const Context&) { return status_command("/T"); }

struct DosCommand {
    std::string_view name;
    Handler handler;
};
constexpr std::array<DosCommand, 22> kCommands = {{
    {"DIR", dir},   {"DEL", del},       {"ERASE", del},  {"DELTREE", deltree}, {"MD", md},
    {"MKDIR", md},  {"RD", rd},         {"RMDIR", rd},   {"CD", cd},           {"CHDIR", cd},
    {"MOVE", move}, {"REN", ren},       {"RENAME", ren}, {"CHKDSK", chkdsk},   {"MEM", mem},
    {"VER", ver},   {"TIME", time},     {"DATE", date},  {"FORMAT", format},   {"TYPE", type},
    {"MORE", type}, {"ATTRIB", attrib},
}};

// Whether a word after the command reads as DOS: a switch, a path, a pattern, a drive,
// or a name the lexicon has no English meaning for ("cd REPORTS", "md TEMP").
bool dos_word(const std::vector<std::string>& words, std::size_t i, const Lexicon& lexicon) {
    const std::string& w = words[i];
    if (w[0] == '/' || w == "+H" || w == "-H" || is_path_like(w) || has_any_wildcard(w) || has_extension(w))
        return true;
    const Match m = lexicon.match(words, i);
    if (!m.sense) return true;
    static constexpr std::array<std::string_view, 5> kNames = {"kind", "number", "month", "weekday",
                                                               "holiday"};
    return m.end == i + 1 && std::find(kNames.begin(), kNames.end(), m.sense->cls) != kNames.end();
}

DosArgs arguments_of(const std::vector<std::string>& words) {
    DosArgs a;
    for (char ch : words[0]) a.command += static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch + 32 : ch);
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w == "+H" || w == "-H") {
            a.attribute = w;
        } else if (w[0] == '/') {
            std::size_t start = 1;
            while (start <= w.size()) {
                std::size_t slash = w.find('/', start);
                if (slash == std::string::npos) slash = w.size();
                if (slash > start) a.switches.push_back(w.substr(start, slash - start));
                start = slash + 1;
            }
        } else {
            // "dir C:\WORK/S": a switch glued to the path.
            const std::size_t slash = w.find('/');
            a.names.push_back(w.substr(0, slash));
            if (slash != std::string::npos) a.switches.push_back(w.substr(slash + 1));
        }
    }
    return a;
}

}  // namespace

std::optional<Outcome> dos_command(const std::vector<std::string>& given, const Lexicon& lexicon,
                                   const Context& context) {
    const std::vector<std::string>& words = given;
    if (words.empty()) return std::nullopt;
    // "A:" alone: that drive becomes the current one.
    if (words.size() == 1 && is_drive_word(words[0])) return go_to(context, words[0], false);
    for (const DosCommand& c : kCommands) {
        if (words[0] != c.name) continue;
        for (std::size_t i = 1; i < words.size(); ++i)
            if (!dos_word(words, i, lexicon)) return std::nullopt;
        return c.handler(arguments_of(words), context);
    }
    return std::nullopt;
}

}  // namespace interpreter
