// FILESCAN.EXE requests: list, hide, make visible and delete files by pattern, in one
// directory, a tree or a list of drives.
//
//   FILESCAN.EXE *C:\WORK +S*.BAK /D        in and below C:\WORK
//   FILESCAN.EXE #C:\WORK +S*.* -S*.EXE      in C:\WORK only
//   FILESCAN.EXE [CD +S*.TXT                 on drives C: and D:
#include <algorithm>

#include "programs/interpreter/commands.h"
#include "programs/interpreter/words.h"
#include "interface/dos/vocabulary.h"
#include "interface/text/text.h"

namespace interpreter {
namespace {

constexpr std::size_t kMaxPatterns = 15;
constexpr std::size_t kMaxPatternLength = 14;

// A request of the same kind that works, in the user's own place when one was named.
std::string example_of(FileAction action, const std::string& place = "C:\\WORK") {
    switch (action) {
    case FileAction::list: return "list the BAK files in " + place;
    case FileAction::hide: return "hide the BAK files in " + place;
    case FileAction::unhide: return "make the BAK files in " + place + " visible";
    case FileAction::remove: return "delete the BAK files in " + place;
    }
    return "";
}

std::string verb_of(FileAction action) {
    switch (action) {
    case FileAction::list: return "list";
    case FileAction::hide: return "hide";
    case FileAction::unhide: return "unhide";
    case FileAction::remove: return "delete";
    }
    return "";
}

std::string option_of(FileAction action) {
    switch (action) {
    case FileAction::hide: return "}D";
    case FileAction::unhide: return "{D";
    case FileAction::remove: return "/D";
    case FileAction::list: break;
    }
    return "";
}

std::string enumerate(const std::vector<std::string>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    return out;
}

// A place argument in words: "C:\WORK", "drive A:", "drives C: and D:".
std::string place_text(const std::string& place) {
    if (place[0] != '[') return place.substr(1);
    std::vector<std::string> letters;
    for (char d : place.substr(1)) letters.push_back(std::string(1, d) + ":");
    return (letters.size() == 1 ? "drive " : "drives ") + enumerate(letters);
}

// A DOS file name pattern: name and extension characters and the wildcards.
bool valid_pattern(std::string_view p) {
    if (p.empty() || p.size() > kMaxPatternLength) return false;
    for (char c : p) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x21 || std::string_view("\"+,/:;<=>[\\]|").find(c) != std::string_view::npos) return false;
    }
    return true;
}

}  // namespace

Outcome file_command(const Request& r, FileAction action) {
    Meaning m = r.m;
    const std::string verb = verb_of(action);
    // Files are picked by name only: "larger than 100 bytes" or "from yesterday" would
    // otherwise be read as names.
    if (!m.compares.empty() || m.day)
        return refuse("\"" + verb + " files\"", "files can be picked by their names only, not by size or date",
                      example_of(action));
    // Targets: a name with an extension or a wildcard is a pattern (its directory part
    // the place); a path without one is a place where patterns are named, and otherwise
    // could as well mean the directory itself.
    std::vector<std::string> plain_paths;
    for (const std::string& t : m.targets) {
        std::string directory, name;
        split_path(t, directory, name);
        if (has_extension(t) || has_wildcard(t) || !is_path_like(t)) {
            if (!directory.empty()) {
                m.paths.push_back(directory);
                if (!m.recursive) m.recursive = false;
            }
            if (std::find(m.includes.begin(), m.includes.end(), name) == m.includes.end()) m.includes.push_back(name);
        } else {
            plain_paths.push_back(t);
        }
    }
    // "the BAK files in C:\WORK\DR*": a wildcard where the directory goes.
    if (!m.wildcard_places.empty() || !m.wildcard_directories.empty()) {
        std::vector<std::string> place_patterns;
        for (const std::string& w : m.wildcard_places) {
            std::string directory, name;
            split_path(w, directory, name);
            place_patterns.push_back(name);
        }
        for (const std::string& p : m.includes)
            if (std::find(place_patterns.begin(), place_patterns.end(), p) == place_patterns.end() ||
                !m.wildcard_directories.empty())
                return refuse_name(NameProblem::wildcard, m, verb + " files", example_of(action));
    }
    const bool named = !m.includes.empty() || m.all;
    if (action == FileAction::remove && !plain_paths.empty() && !named) {
        // Never a wider example than the request: some of its files, or the directory
        // itself (which TREEDEL confirms), but not all of its files.
        const std::string shown = full(r.context, plain_paths[0]);
        const bool root = shown.ends_with("\\");
        return refuse("\"delete " + machine::ascii_upper(plain_paths[0]) + "\"",
                      root ? "not which files in it; a root directory cannot be deleted"
                           : "not whether you mean the directory or the files in it",
                      root ? example_of(action, shown)
                           : "delete the directory " + shown + ", or: delete the BAK files in " + shown);
    }
    m.paths.insert(m.paths.end(), plain_paths.begin(), plain_paths.end());

    // The place: one path, one list of drives, here or everywhere.
    const bool below = m.recursive.value_or(true);
    std::vector<std::string> places;
    auto add_place = [&](const std::string& p) {
        if (std::find(places.begin(), places.end(), p) == places.end()) places.push_back(p);
    };
    for (const std::string& p : m.paths) add_place(std::string(below ? "*" : "#") + full(r.context, p));
    if (m.here) add_place(std::string(below ? "*" : "#") + full(r.context, "."));
    std::vector<char> drives = named_drives(m);
    // "list the files on my hard disk": a disk named without a letter is the current
    // one, for a listing only.
    if (action == FileAction::list && drives.empty() && m.has("DRIVE") && m.paths.empty() && !m.here &&
        !m.everywhere)
        drives.push_back(r.context.current_drive);
    if (!drives.empty()) {
        if (!below && drives.size() == 1) add_place(std::string("#") + drives[0] + ":\\");
        else add_place("[" + std::string(drives.begin(), drives.end()));
    }
    if (m.everywhere) {
        std::vector<char> all = r.context.all_drives ? r.context.all_drives() : std::vector<char>{};
        add_place("[" + std::string(all.begin(), all.end()));
    }

    // Hiding or unhiding names its files somehow: "hide" alone says nothing.
    const bool changes = action != FileAction::list;
    if (changes && action != FileAction::remove && !named && !m.has("FILES") && places.empty())
        return refuse("\"" + verb + "\"", "not which files", example_of(action));
    std::vector<std::string> includes = m.includes;
    const std::string what = includes.empty() ? "files" : enumerate(includes) + " files";
    if (places.size() > 1) {
        std::vector<std::string> shown;
        for (const std::string& p : places) shown.push_back(place_text(p));
        return refuse("\"" + verb + " " + what + "\"",
                      "it searches one directory or one list of drives at a time, not " + enumerate(shown),
                      example_of(action, shown[0]));
    }
    if (places.empty()) {
        // Nothing that changes files is guessed: a delete, a hiding or an unhiding names
        // its place ("hide everything" would hide the system's own files).
        if (changes)
            return refuse("\"" + verb + " " + what + "\"", "not where; name the directory or the drive",
                          example_of(action));
        places.push_back("*" + full(r.context, "."));
    }
    if (includes.empty()) {
        if (action == FileAction::remove && !m.all)
            return refuse("\"delete files in " + place_text(places[0]) + "\"",
                          "not which ones; name a kind or a pattern, or say all files",
                          example_of(action, place_text(places[0])));
        includes.push_back("*.*");
    }

    if (places[0].size() - 1 > dos::kMaxPath)
        return refuse("\"" + verb + " " + what + "\"", "the path " + place_text(places[0]) + " is longer than 79 characters",
                      example_of(action));
    if (places[0][0] == '[' && places[0].size() - 1 > kMaxPatterns)
        return refuse("\"" + verb + " " + what + "\"", "at most 15 drives can be searched at a time", example_of(action));
    for (const auto* list : {&includes, &m.excludes}) {
        if (list->size() > kMaxPatterns)
            return refuse("\"" + verb + " " + what + "\"", "at most 15 patterns can be given at a time", example_of(action));
        for (const std::string& p : *list)
            if (!valid_pattern(p))
                return refuse("\"" + verb + " " + what + "\"",
                              "\"" + p + "\" is no DOS file name pattern (at most 14 characters, no blanks or + , / : ; < = > [ ] |)",
                              example_of(action));
    }

    std::vector<std::string> arguments{places[0]};
    for (const std::string& p : includes) arguments.push_back("+S" + p);
    for (const std::string& p : m.excludes) arguments.push_back("-S" + p);
    if (std::string option = option_of(action); !option.empty()) arguments.push_back(option);
    Outcome o = command("FILESCAN.EXE", arguments);
    // A listing cannot pick hidden files alone: it shows all of them, the hidden ones
    // marked, and says so first.
    if (o.ok && action == FileAction::list && m.qualities.count("HIDDEN"))
        o.note = "All matching files are listed; the hidden ones are marked H in the last column.";
    return o;
}

Outcome dos_file_command(const Context& context, FileAction action, std::string_view directory,
                         std::string_view pattern, bool below, bool hidden_asked) {
    Meaning m;
    if (directory.empty()) m.here = true;
    else m.paths.emplace_back(directory);
    m.recursive = below;
    m.includes.emplace_back(pattern);
    if (hidden_asked) m.qualities.insert("HIDDEN");
    return file_command({m, context}, action);
}

}  // namespace interpreter
