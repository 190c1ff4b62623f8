// Requests about one directory or one file: delete a tree (TREEDEL.EXE), rename
// (RENAMER.EXE), go to (GOTODIR.EXE, or $KIPMAR$.EXE when asked to create it), make
// ($KIPMAR$.EXE), summarise (DIRSUM.EXE) and view ($VIEWER$.EXE).
#include "programs/interpreter/commands.h"
#include "programs/interpreter/words.h"
#include "interface/text/text.h"

namespace interpreter {

Outcome tree_delete_command(const Request& r) {
    const char* example = "delete the directory C:\\WORK\\OLD";
    bool several = false;
    std::string name = one_name(r.m, false, "%c:\\", several);
    if (several) return refuse("\"delete a directory\"", "more than one name; name one directory at a time", example);
    if (name.empty()) return refuse("\"delete a directory\"", "not which one; name it with its path", example);
    std::vector<std::string> arguments{full(r.context, name)};
    if (r.m.modes.count("EACH")) arguments.push_back("*");
    arguments.push_back("$");
    return command("TREEDEL.EXE", arguments);
}

Outcome rename_command(const Request& r) {
    const char* example = "rename the directory C:\\WORK\\OLD to NEW";
    const Meaning& m = r.m;
    if (m.has("FILES") && !m.has("DIRECTORY"))
        return refuse("\"rename a file\"", "only directories can be renamed", example);
    // The source is the target (with its place); the new name follows "to" or comes
    // second.
    std::vector<std::string> names = m.targets;
    std::string destination;
    if (m.destinations.size() == 1) destination = m.destinations[0];
    else if (m.destinations.empty() && names.size() == 2) {
        destination = names[1];
        names.pop_back();
    }
    Meaning source = m;
    source.targets = names;
    source.destinations.clear();
    bool several = false;
    std::string from = one_name(source, false, "%c:\\", several);
    if (from.empty() || destination.empty() || several || m.destinations.size() > 1)
        return refuse("\"rename\"", "not which directory to which new name", example);
    return command("RENAMER.EXE", {full(r.context, from), machine::ascii_upper(destination), "$"});
}

Outcome go_command(const Request& r) {
    const char* example = "go to C:\\WORK";
    bool several = false;
    std::string name = one_name(r.m, true, "%c:", several);
    if (name.empty() && r.m.here) name = ".";
    if (several) return refuse("\"go to a directory\"", "more than one place; name one directory", example);
    if (name.empty()) return refuse("\"go to a directory\"", "not which one", example);
    const std::string target = full(r.context, name);
    // "go to C:\NEW, creating it": a directory that is not there is made at once, and
    // the creator moves into it; one that is there is simply gone to.
    if ((r.m.has_verb("MAKE") || r.m.has_verb("MKDIR")) && !(r.context.is_directory && r.context.is_directory(target)))
        return command("$KIPMAR$.EXE", {target, "*", "$"});
    return command("GOTODIR.EXE", {target, "$"});
}

Outcome make_directory_command(const Request& r) {
    const char* example = "make the directory C:\\WORK\\NEW";
    bool several = false;
    std::string name = one_name(r.m, true, "%c:\\", several);
    if (several) return refuse("\"make a directory\"", "more than one name; name one directory at a time", example);
    if (name.empty()) return refuse("\"make a directory\"", "not its name", example);
    std::vector<std::string> arguments{full(r.context, name)};
    if (r.m.has_verb("GO")) arguments.push_back("*");
    arguments.push_back("$");
    return command("$KIPMAR$.EXE", arguments);
}

Outcome summary_command(const Request& r) {
    bool several = false;
    std::string name = one_name(r.m, false, "%c:\\", several);
    if (several)
        return refuse("\"summarise\"", "more than one directory; name one at a time", "summarise C:\\WORK");
    if (name.empty()) name = ".";
    return command("DIRSUM.EXE", {full(r.context, name), "$"});
}

Outcome view_command(const Request& r) {
    const char* example = "view C:\\README.TXT";
    const Meaning& m = r.m;
    bool several = false;
    std::string name = one_name(m, false, "%c:\\", several);
    if (several || (!m.includes.empty() && has_wildcard(m.includes[0])))
        return refuse("\"view a file\"", "the viewer shows one file at a time, named without wildcards", example);
    if (name.empty()) return refuse("\"view a file\"", "not which one", example);
    return command("$VIEWER$.EXE", {full(r.context, name)});
}

}  // namespace interpreter
