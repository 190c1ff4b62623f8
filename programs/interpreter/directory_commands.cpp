// Requests about one directory or one file: delete a tree (TREEDEL.EXE), rename
// (RENAMER.EXE), go to (GOTODIR.EXE, or $KIPMAR$.EXE when asked to create it), make
// ($KIPMAR$.EXE), summarise (DIRSUM.EXE) and view ($VIEWER$.EXE). Every path is made
// full as DOS makes it (from the drive's current directory, ".." and "." resolved)
// before it is handed on, so that the executor acts on the directory DOS means.
#include "interface/text/text.h"
#include "programs/interpreter/commands.h"
#include "programs/interpreter/words.h"

namespace interpreter {
namespace {

// Builds the command lines for requests that act on one directory or file, in two layers. The
// functions taking a Request pull a single name out of the meaning and refuse when there is none
// or more than one; most then pass it to a function taking a plain path, which checks it and calls
// command(). DOS commands enter at that second layer, so a check both routes need belongs there.
// Climbs above the root must be tested on the path as given, because full() hides the failure by
// returning the path in upper case.
const char* const kTreeExample = "delete the directory C:\\WORK\\OLD";
const char* const kRenameExample = "rename the directory C:\\WORK\\OLD to NEW";
const char* const kGoExample = "go to C:\\WORK";
const char* const kMakeExample = "make the directory C:\\WORK\\NEW";

bool is_root(std::string_view full_path) { return !full_path.empty() && full_path.back() == '\\'; }

}  // namespace

Outcome tree_delete_of(const Context& context, std::string_view path, bool each) {
    if (has_any_wildcard(path))
        return refuse("\"delete a directory\"",
                      "a wildcard (" + machine::ascii_upper(path) +
                          ") names no one directory; name the directory in full",
                      kTreeExample);
    if (auto climb = above_root(context, path, "\"delete a directory\"", kTreeExample)) return *climb;
    // The root test needs the full form: in C:\WORK the path ".." looks harmless but resolves to
    // C:\, and the whole drive would be handed to TREEDEL.EXE.
    const std::string target = full(context, path);
    if (is_root(target))
        return refuse("\"delete the directory " + target + "\"", "a root directory cannot be deleted",
                      "delete the BAK files in " + target);
    // The star must stand between the path and the closing "$"; request_for looks for it there.
    std::vector<std::string> arguments{target};
    if (each) arguments.push_back("*");
    arguments.push_back("$");
    return command("TREEDEL.EXE", arguments);
}

// RENAMER.EXE is given a full path and a bare new name, so a new name written as a path is first
// reduced to its last part if it lies in the same directory.
Outcome rename_of(const Context& context, std::string_view path, std::string_view new_name) {
    std::string to = machine::ascii_upper(new_name);
    // "rename C:\WORK\DRAFTS to C:\WORK\FINAL": a new name in the same directory.
    if (is_path_like(to) && !has_any_wildcard(to)) {
        std::string from_parent, from_name, to_parent, to_name;
        split_path(full(context, path), from_parent, from_name);
        split_path(full(context, to), to_parent, to_name);
        // For C:\WORK\DRAFTS and C:\WORK\FINAL the parents agree and FINAL remains. With different
        // parents the path is left whole and refused further down.
        if (from_parent == to_parent && !to_name.empty()) to = to_name;
    }
    // A new name that is both a path and a pattern skipped the reduction above and is refused here
    // for its wildcard. If both names hold one, the sentence quotes the source.
    if (has_any_wildcard(path) || has_any_wildcard(to))
        return refuse("\"rename\"",
                      "a wildcard (" + machine::ascii_upper(has_any_wildcard(path) ? path : to) +
                          ") names no one directory; name the directory and its new name in full",
                      kRenameExample);
    // What still looks like a path here was not reduced, so it would ask for a move rather than a
    // rename.
    if (is_path_like(to))
        return refuse("\"rename\"", "the new name " + to + " is a path; give the new name alone",
                      kRenameExample);
    if (auto climb = above_root(context, path, "\"rename\"", kRenameExample)) return *climb;
    const std::string from = full(context, path);
    if (is_root(from))
        return refuse("\"rename " + from + "\"", "a root directory cannot be renamed", kRenameExample);
    return command("RENAMER.EXE", {from, to, "$"});
}

// With `create`, a directory that is not there is made and entered by a single program.
Outcome go_to(const Context& context, std::string_view path, bool create) {
    if (has_any_wildcard(path))
        return refuse("\"go to a directory\"",
                      "a wildcard (" + machine::ascii_upper(path) +
                          ") names no one directory; name the directory in full",
                      kGoExample);
    if (auto climb = above_root(context, path, "\"go to a directory\"", kGoExample)) {
        // "cd .." in a root: there is no directory above, and nothing to do.
        const std::string upper = machine::ascii_upper(path);
        // The directory the climb starts from: for "D:.." the current directory of drive D, for a
        // plain ".." that of the current drive.
        const std::string here =
            full(context, upper.size() >= 2 && upper[1] == ':' ? upper.substr(0, 2) : ".");
        // Only a single step up from a root gets the friendly answer. From C:\WORK, "..\.." also
        // climbs too far, but there the user is not in a root, so it stays a refusal.
        if ((upper == ".." || upper.ends_with(":..")) && is_root(here))
            return answer("You are already in the root directory " + here +
                          "; there is no directory above it.");
        return *climb;
    }
    // Existence is tested on the full path. A context without an is_directory function counts the
    // directory as not there, so a request to create it goes to the creator.
    const std::string target = full(context, path);
    // "go to C:\NEW, creating it": a directory that is not there is made at once, and
    // the creator moves into it; one that is there is simply gone to.
    if (create && !(context.is_directory && context.is_directory(target)))
        return command("$KIPMAR$.EXE", {target, "*", "$"});
    return command("GOTODIR.EXE", {target, "$"});
}

// Whether the directory already exists is not looked up; the command is built either way. The star
// asks the creator to move into the new directory.
Outcome make_directory_of(const Context& context, std::string_view path, bool go_there) {
    if (has_any_wildcard(path))
        return refuse("\"make a directory\"",
                      "a directory name cannot hold a wildcard (" + machine::ascii_upper(path) + ")",
                      kMakeExample);
    if (auto climb = above_root(context, path, "\"make a directory\"", kMakeExample)) return *climb;
    std::vector<std::string> arguments{full(context, path)};
    if (go_there) arguments.push_back("*");
    arguments.push_back("$");
    return command("$KIPMAR$.EXE", arguments);
}

// Unlike the directory programs, the viewer gets its path without a closing "$". A path that
// cannot be made full goes on in upper case.
Outcome view_of(const Context& context, std::string_view path) {
    if (has_any_wildcard(path))
        return refuse("\"view a file\"", "the viewer shows one file at a time, named without wildcards",
                      "view C:\\README.TXT");
    return command("$VIEWER$.EXE", {full(context, path)});
}

// A bare drive is formed as "D:\" and not "D:", because "D:" means the current directory of that
// drive, which would then be deleted. As a root it is refused by tree_delete_of.
Outcome tree_delete_command(const Request& r) {
    NameProblem problem;
    std::string name = one_name(r.m, false, "%c:\\", problem);
    // one_name returns an empty string both for a problem and for no name at all, so the problem
    // has to be looked at first to give the right sentence.
    if (problem != NameProblem::none) return refuse_name(problem, r.m, "delete a directory", kTreeExample);
    if (name.empty())
        return refuse("\"delete a directory\"", "not which one; name it with its path", kTreeExample);
    return tree_delete_of(r.context, name, r.m.modes.count("EACH") > 0);
}

Outcome rename_command(const Request& r) {
    const Meaning& m = r.m;
    if (m.has("FILES") && !m.has("DIRECTORY"))
        return refuse("\"rename a file\"", "only directories can be renamed", kRenameExample);
    // The source is the target (with its place); the new name follows "to" or comes
    // second.
    std::vector<std::string> names = m.targets;
    // The new name is the one destination or, without any, the second of two targets. In other
    // cases it stays empty and the request is refused below.
    std::string destination;
    if (m.destinations.size() == 1)
        destination = m.destinations[0];
    else if (m.destinations.empty() && names.size() == 2) {
        destination = names[1];
        names.pop_back();
    }
    // one_name works on a copy without the new name. For "rename C:\OLD NEW" it would otherwise
    // count two names and report several.
    Meaning source = m;
    source.targets = names;
    source.destinations.clear();
    NameProblem problem;
    std::string from = one_name(source, false, "%c:\\", problem);
    // The original meaning is passed, not the copy, since refuse_name searches the lists for the
    // pattern to quote and the copy has lost its destinations. This test comes before the next one
    // because a wildcard also leaves `from` empty.
    if (problem == NameProblem::wildcard || has_any_wildcard(destination))
        return refuse_name(NameProblem::wildcard, m, "rename", kRenameExample);
    if (from.empty() || destination.empty() || problem != NameProblem::none || m.destinations.size() > 1)
        return refuse("\"rename\"", "not which directory to which new name", kRenameExample);
    // A source with an extension is taken for a file unless the request says it is a directory.
    if (has_extension(from) && !m.has("DIRECTORY"))
        return refuse("\"rename " + machine::ascii_upper(from) + "\"", "only directories can be renamed",
                      kRenameExample);
    return rename_of(r.context, from, destination);
}

// Moving is carried out only as a rename within the same parent directory; other moves are refused
// with a request that works.
Outcome move_command(const Request& r) {
    const Meaning& m = r.m;
    const char* example = "move C:\\GAMES C:\\FUN";
    // "move up one level": going, not moving.
    if (m.targets.size() == 1 && (m.targets[0] == ".." || m.targets[0] == "\\") && m.paths.empty())
        return go_to(r.context, m.targets[0], false);
    // The order of joining decides the roles: the first name is the source and the second the
    // goal, whichever lists they came from.
    std::vector<std::string> names = m.targets;
    names.insert(names.end(), m.paths.begin(), m.paths.end());
    names.insert(names.end(), m.destinations.begin(), m.destinations.end());
    if (!m.includes.empty() || m.all || m.has("FILES"))
        return refuse("\"move files\"", "files cannot be moved here, only a directory renamed in its place",
                      example);
    if (names.size() != 2)
        return refuse("\"move a directory\"", "not which directory to which new name", example);
    for (const std::string& n : names)
        if (has_any_wildcard(n)) return refuse_name(NameProblem::wildcard, m, "move a directory", example);
    // Both sides are made full before they are split, so that a relative name and a full path in
    // the same directory show the same parent.
    const std::string from = full(r.context, names[0]), to = full(r.context, names[1]);
    std::string from_parent, from_name, to_parent, to_name;
    split_path(from, from_parent, from_name);
    split_path(to, to_parent, to_name);
    // A directory keeps its place: moving it within its own parent is a rename.
    if (r.context.is_directory && r.context.is_directory(to))
        return refuse("\"move " + from + " to " + to + "\"",
                      to + " is there already; a directory is only renamed in its place",
                      "rename the directory " + from + " to NEW");
    // C:\GAMES to C:\FUN passes, since both lie in the root. C:\GAMES to D:\FUN is refused, and
    // the example offers renaming C:\GAMES to FUN.
    if (from_parent != to_parent || to_name.empty())
        return refuse("\"move " + from + " to " + to + "\"",
                      "a directory can only be renamed in its own directory, not moved to another",
                      "rename the directory " + from + " to " + (to_name.empty() ? "NEW" : to_name));
    return rename_of(r.context, from, to_name);
}

// Here a bare drive is formed as "D:", so "go to drive D" leads to the current directory of that
// drive and not to its root. Destinations count as names, because the directory often follows
// "to".
Outcome go_command(const Request& r) {
    NameProblem problem;
    std::string name = one_name(r.m, true, "%c:", problem);
    // "Here" only fills in for a missing name. It may also do so after a name problem, which the
    // next line still refuses before the name is used.
    if (name.empty() && r.m.here) name = ".";
    if (problem != NameProblem::none) return refuse_name(problem, r.m, "go to a directory", kGoExample);
    if (name.empty()) return refuse("\"go to a directory\"", "not which one", kGoExample);
    // A second verb, MAKE or MKDIR, in the same request asks for the directory to be created if
    // needed.
    return go_to(r.context, name, r.m.has_verb("MAKE") || r.m.has_verb("MKDIR"));
}

Outcome make_directory_command(const Request& r) {
    NameProblem problem;
    std::string name = one_name(r.m, true, "%c:\\", problem);
    if (problem != NameProblem::none) return refuse_name(problem, r.m, "make a directory", kMakeExample);
    if (name.empty()) return refuse("\"make a directory\"", "not its name", kMakeExample);
    return make_directory_of(r.context, name, r.m.has_verb("GO"));
}

Outcome summary_command(const Request& r) {
    NameProblem problem;
    std::string name = one_name(r.m, false, "%c:\\", problem);
    // This must come before the default below: a wildcard leaves the name empty too, and the
    // current directory would be summarised in place of the one meant.
    if (problem != NameProblem::none) return refuse_name(problem, r.m, "summarise", "summarise C:\\WORK");
    if (name.empty()) name = ".";
    if (auto climb = above_root(r.context, name, "\"summarise\"", "summarise C:\\WORK")) return *climb;
    return command("DIRSUM.EXE", {full(r.context, name), "$"});
}

Outcome view_command(const Request& r) {
    const char* example = "view C:\\README.TXT";
    NameProblem problem;
    std::string name = one_name(r.m, false, "%c:\\", problem);
    // One sentence covers both problems, several names and a wildcard, so refuse_name with its
    // wording about directories is not used.
    if (problem != NameProblem::none)
        return refuse("\"view a file\"", "the viewer shows one file at a time, named without wildcards",
                      example);
    if (name.empty()) return refuse("\"view a file\"", "not which one", example);
    // "show the contents of C:\GAMES": a directory's contents are its files.
    if (r.context.is_directory && r.context.is_directory(full(r.context, name)) && !has_extension(name))
        return file_command(r, FileAction::list);
    // Reached for files, but also for a directory whose name has an extension, and for any name
    // when the context cannot tell directories apart.
    return view_of(r.context, name);
}

}  // namespace interpreter
