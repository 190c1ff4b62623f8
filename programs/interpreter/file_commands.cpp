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

const char* const kFilesExample = "delete the BAK files in C:\\WORK";

std::string verb_of(FileAction action) {
    switch (action) {
    case FileAction::list: return "list";
    case FileAction::hide: return "hide";
    case FileAction::unhide: return "make visible";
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
                      "list the text files in C:\\WORK");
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
    const bool named = !m.includes.empty() || m.all;
    if (action == FileAction::remove && !plain_paths.empty() && !named)
        return refuse("\"delete " + machine::ascii_upper(plain_paths[0]) + "\"",
                      "not whether you mean the directory or the files in it",
                      "delete the directory " + machine::ascii_upper(plain_paths[0]) + ", or: delete all files in " +
                          machine::ascii_upper(plain_paths[0]));
    m.paths.insert(m.paths.end(), plain_paths.begin(), plain_paths.end());

    // The place: one path, one list of drives, here or everywhere.
    const bool below = m.recursive.value_or(true);
    std::vector<std::string> places;
    auto add_place = [&](const std::string& p) {
        if (std::find(places.begin(), places.end(), p) == places.end()) places.push_back(p);
    };
    for (const std::string& p : m.paths) add_place(std::string(below ? "*" : "#") + full(r.context, p));
    if (m.here) add_place(std::string(below ? "*" : "#") + full(r.context, "."));
    if (!m.drives.empty()) {
        if (!below && m.drives.size() == 1) add_place(std::string("#") + m.drives[0] + ":\\");
        else add_place("[" + std::string(m.drives.begin(), m.drives.end()));
    }
    if (m.everywhere) {
        std::vector<char> all = r.context.all_drives ? r.context.all_drives() : std::vector<char>{};
        add_place("[" + std::string(all.begin(), all.end()));
    }

    // Hiding or unhiding names its files somehow: "hide" alone says nothing.
    if ((action == FileAction::hide || action == FileAction::unhide) && !named && !m.has("FILES") &&
        places.empty())
        return refuse("\"" + verb + "\"", "not which files", "hide the BAK files in C:\\WORK");
    std::vector<std::string> includes = m.includes;
    const std::string what = includes.empty() ? "files" : enumerate(includes) + " files";
    if (places.size() > 1) {
        std::vector<std::string> shown;
        for (const std::string& p : places) shown.push_back(place_text(p));
        return refuse("\"" + verb + " " + what + "\"",
                      "it searches one directory or one list of drives at a time, not " + enumerate(shown),
                      kFilesExample);
    }
    if (places.empty()) {
        // Nothing destructive is guessed: a delete names its place.
        if (action == FileAction::remove)
            return refuse("\"delete " + what + "\"", "not where; name the directory or the drive", kFilesExample);
        places.push_back("*" + full(r.context, "."));
    }
    if (includes.empty()) {
        if (action == FileAction::remove && !m.all)
            return refuse("\"delete files in " + place_text(places[0]) + "\"",
                          "not which ones; name a kind or a pattern, or say all files", kFilesExample);
        includes.push_back("*.*");
    }

    if (places[0].size() - 1 > dos::kMaxPath)
        return refuse("\"" + verb + " " + what + "\"", "the path " + place_text(places[0]) + " is longer than 79 characters",
                      kFilesExample);
    if (places[0][0] == '[' && places[0].size() - 1 > kMaxPatterns)
        return refuse("\"" + verb + " " + what + "\"", "at most 15 drives can be searched at a time", kFilesExample);
    for (const auto* list : {&includes, &m.excludes}) {
        if (list->size() > kMaxPatterns)
            return refuse("\"" + verb + " " + what + "\"", "at most 15 patterns can be given at a time", kFilesExample);
        for (const std::string& p : *list)
            if (!valid_pattern(p))
                return refuse("\"" + verb + " " + what + "\"",
                              "\"" + p + "\" is no DOS file name pattern (at most 14 characters, no blanks or + , / : ; < = > [ ] |)",
                              kFilesExample);
    }

    std::vector<std::string> arguments{places[0]};
    for (const std::string& p : includes) arguments.push_back("+S" + p);
    for (const std::string& p : m.excludes) arguments.push_back("-S" + p);
    if (std::string option = option_of(action); !option.empty()) arguments.push_back(option);
    return command("FILESCAN.EXE", arguments);
}

}  // namespace interpreter
