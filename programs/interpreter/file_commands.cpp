// FILESCAN.EXE requests: list, hide, make visible and delete files by pattern, in one
// directory, a tree or a list of drives.
//
//   FILESCAN.EXE *C:\WORK +S*.BAK /D        in and below C:\WORK
//   FILESCAN.EXE #C:\WORK +S*.* -S*.EXE      in C:\WORK only
//   FILESCAN.EXE [CD +S*.TXT                 on drives C: and D:
#include <algorithm>
#include <optional>

#include "interface/dos/vocabulary.h"
#include "interface/text/text.h"
#include "libraries/command_lines/filescan.h"
#include "programs/interpreter/commands.h"
#include "programs/interpreter/words.h"

namespace interpreter {
namespace {

using command_lines::filescan::kMaxDrives;
using command_lines::filescan::kMaxPatternLength;
using command_lines::filescan::kMaxPatterns;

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

// A FILESCAN request as its steps make it: each step reads what the ones before it
// left, and may refuse the request.
struct FileRequest {
    const Request& r;
    FileAction action;
    Meaning m;  // the request's meaning, targets resolved
    std::string verb;
    std::vector<std::string> plain_paths{};  // paths named without a pattern
    bool named = false;  // files named: patterns or "all"
    std::vector<std::string> places{};  // FILESCAN's place arguments
    std::vector<std::string> includes{};  // its patterns to take
    std::string what{};  // "files", "BAK and TXT files"

    Outcome refusal(std::string_view missing, std::string_view example) const {
        return refuse("\"" + verb + " " + what + "\"", missing, example);
    }
};

using Refusal = std::optional<Outcome>;

// Files are picked by name only: "larger than 100 bytes" or "from yesterday" would
// otherwise be read as names.
Refusal names_only(FileRequest& f) {
    if (!f.m.compares.empty() || f.m.day)
        return refuse("\"" + f.verb + " files\"",
                      "files can be picked by their names only, not by size or date", example_of(f.action));
    return std::nullopt;
}

// Targets: a name with an extension or a wildcard is a pattern (its directory part the
// place); a path without one is a place where patterns are named, and otherwise could
// as well mean the directory itself.
Refusal take_targets(FileRequest& f) {
    Meaning& m = f.m;
    for (const std::string& t : m.targets) {
        std::string directory, name;
        split_path(t, directory, name);
        if (has_extension(t) || has_wildcard(t) || !is_path_like(t)) {
            if (!directory.empty()) {
                m.paths.push_back(directory);
                if (!m.recursive) m.recursive = false;
            }
            if (std::find(m.includes.begin(), m.includes.end(), name) == m.includes.end())
                m.includes.push_back(name);
        } else {
            f.plain_paths.push_back(t);
        }
    }
    return std::nullopt;
}

// "the BAK files in C:\WORK\DR*": a wildcard where the directory goes.
Refusal no_wildcard_places(FileRequest& f) {
    const Meaning& m = f.m;
    if (m.wildcard_places.empty() && m.wildcard_directories.empty()) return std::nullopt;
    std::vector<std::string> place_patterns;
    for (const std::string& w : m.wildcard_places) {
        std::string directory, name;
        split_path(w, directory, name);
        place_patterns.push_back(name);
    }
    for (const std::string& p : m.includes)
        if (std::find(place_patterns.begin(), place_patterns.end(), p) == place_patterns.end() ||
            !m.wildcard_directories.empty())
            return refuse_name(NameProblem::wildcard, m, f.verb + " files", example_of(f.action));
    return std::nullopt;
}

// "hide the directory C:\WORK\OLD": FILESCAN hides files, never a directory, and the
// files in it were not asked for.
Refusal files_not_directories(FileRequest& f) {
    const Meaning& m = f.m;
    if ((f.action != FileAction::hide && f.action != FileAction::unhide) || !m.has("DIRECTORY") ||
        m.has("FILES") || m.has("EVERYTHING") || m.all || !m.includes.empty())
        return std::nullopt;
    return refuse("\"" + f.verb + " a directory\"", "directories are not hidden or made visible, only files",
                  example_of(f.action));
}

// "but not in C:\WORK\OLD": files are left out by name, a directory cannot be.
Refusal no_excluded_places(FileRequest& f) {
    if (f.m.excluded_places.empty()) return std::nullopt;
    return refuse("\"" + f.verb + " files\"",
                  "files are left out by their names only, not by their directory (" +
                      machine::ascii_upper(f.m.excluded_places[0]) + ")",
                  example_of(f.action));
}

// A delete of a path alone: never a wider example than the request, some of its files or
// the directory itself (which TREEDEL confirms), but not all of its files. Otherwise the
// plain paths are places.
Refusal delete_names_its_files(FileRequest& f) {
    f.named = !f.m.includes.empty() || f.m.all;
    if (f.action == FileAction::remove && !f.plain_paths.empty() && !f.named) {
        const std::string shown = full(f.r.context, f.plain_paths[0]);
        const bool root = shown.ends_with("\\");
        return refuse("\"delete " + machine::ascii_upper(f.plain_paths[0]) + "\"",
                      root ? "not which files in it; a root directory cannot be deleted"
                           : "not whether you mean the directory or the files in it",
                      root ? example_of(f.action, shown)
                           : "delete the directory " + shown + ", or: delete the BAK files in " + shown);
    }
    f.m.paths.insert(f.m.paths.end(), f.plain_paths.begin(), f.plain_paths.end());
    return std::nullopt;
}

// The places: the paths, here, the drives named or everywhere.
Refusal gather_places(FileRequest& f) {
    const Meaning& m = f.m;
    const Context& context = f.r.context;
    const bool below = m.recursive.value_or(true);
    auto add_place = [&](const std::string& p) {
        if (std::find(f.places.begin(), f.places.end(), p) == f.places.end()) f.places.push_back(p);
    };
    for (const std::string& p : m.paths) add_place(std::string(below ? "*" : "#") + full(context, p));
    if (m.here) add_place(std::string(below ? "*" : "#") + full(context, "."));
    std::vector<char> drives = named_drives(m);
    // "list the files on my hard disk": a disk named without a letter is the current
    // one, for a listing only.
    if (f.action == FileAction::list && drives.empty() && m.has("DRIVE") && m.paths.empty() && !m.here &&
        !m.everywhere)
        drives.push_back(context.current_drive);
    if (!drives.empty()) {
        if (!below && drives.size() == 1)
            add_place(std::string("#") + drives[0] + ":\\");
        else
            add_place("[" + std::string(drives.begin(), drives.end()));
    }
    if (m.everywhere) {
        std::vector<char> all = context.all_drives ? context.all_drives() : std::vector<char>{};
        add_place("[" + std::string(all.begin(), all.end()));
    }
    return std::nullopt;
}

// One place: one path or one list of drives, or the current directory for a listing.
Refusal one_place(FileRequest& f) {
    // Hiding or unhiding names its files somehow: "hide" alone says nothing.
    const bool changes = f.action != FileAction::list;
    if (changes && f.action != FileAction::remove && !f.named && !f.m.has("FILES") && f.places.empty())
        return refuse("\"" + f.verb + "\"", "not which files", example_of(f.action));
    f.includes = f.m.includes;
    f.what = f.includes.empty() ? "files" : enumerate(f.includes) + " files";
    if (f.places.size() > 1) {
        std::vector<std::string> shown;
        for (const std::string& p : f.places) shown.push_back(place_text(p));
        return f.refusal("it searches one directory or one list of drives at a time, not " + enumerate(shown),
                         example_of(f.action, shown[0]));
    }
    if (f.places.empty()) {
        // Nothing that changes files is guessed: a delete, a hiding or an unhiding names
        // its place ("hide everything" would hide the system's own files).
        if (changes) return f.refusal("not where; name the directory or the drive", example_of(f.action));
        f.places.push_back("*" + full(f.r.context, "."));
    }
    return std::nullopt;
}

// The patterns: those named, all files for a listing, hiding or "all files".
Refusal patterns_named(FileRequest& f) {
    if (!f.includes.empty()) return std::nullopt;
    if (f.action == FileAction::remove && !f.m.all)
        return refuse("\"delete files in " + place_text(f.places[0]) + "\"",
                      "not which ones; name a kind or a pattern, or say all files",
                      example_of(f.action, place_text(f.places[0])));
    f.includes.push_back("*.*");
    return std::nullopt;
}

// What FILESCAN's command line holds: a path DOS can name, at most 15 drives, at most
// 15 patterns in each list, each a DOS file name pattern.
Refusal within_limits(FileRequest& f) {
    const std::string& place = f.places[0];
    if (place.size() - 1 > dos::kMaxPath)
        return f.refusal("the path " + place_text(place) + " is longer than 79 characters",
                         example_of(f.action));
    if (place[0] == '[' && place.size() - 1 > kMaxDrives)
        return f.refusal("at most 15 drives can be searched at a time", example_of(f.action));
    for (const auto* list : {&f.includes, &f.m.excludes}) {
        if (list->size() > kMaxPatterns)
            return f.refusal("at most 15 patterns can be given at a time", example_of(f.action));
        for (const std::string& p : *list)
            if (!valid_pattern(p))
                return f.refusal("\"" + p +
                                     "\" is no DOS file name pattern (at most 14 characters, no blanks or + "
                                     ", / : ; < = > [ ] |)",
                                 example_of(f.action));
    }
    return std::nullopt;
}

// The steps of a FILESCAN request, in order.
constexpr Refusal (*kSteps[])(FileRequest&) = {
    names_only,         files_not_directories,  take_targets,  no_wildcard_places,
    no_excluded_places, delete_names_its_files, gather_places, one_place,
    patterns_named,     within_limits,
};

// FILESCAN's command line for a request the steps accepted.
Outcome filescan_command(const FileRequest& f) {
    std::vector<std::string> arguments{f.places[0]};
    for (const std::string& p : f.includes) arguments.push_back("+S" + p);
    for (const std::string& p : f.m.excludes) arguments.push_back("-S" + p);
    if (std::string option = option_of(f.action); !option.empty()) arguments.push_back(option);
    Outcome o = command("FILESCAN.EXE", arguments);
    // A listing cannot pick hidden files alone: it shows all of them, the hidden ones
    // marked, and says so first.
    if (o.ok && f.action == FileAction::list && f.m.qualities.count("HIDDEN"))
        o.note = "All matching files are listed; the hidden ones are marked H in the last column.";
    return o;
}

}  // namespace

Outcome file_command(const Request& r, FileAction action) {
    FileRequest f{r, action, r.m, verb_of(action)};
    for (auto step : kSteps)
        if (Refusal refusal = step(f)) return *refusal;
    return filescan_command(f);
}

Outcome dos_file_command(const Context& context, FileAction action, std::string_view directory,
                         std::string_view pattern, bool below, bool hidden_asked) {
    Meaning m;
    if (directory.empty())
        m.here = true;
    else
        m.paths.emplace_back(directory);
    m.recursive = below;
    m.includes.emplace_back(pattern);
    if (hidden_asked) m.qualities.insert("HIDDEN");
    return file_command({m, context}, action);
}

}  // namespace interpreter
