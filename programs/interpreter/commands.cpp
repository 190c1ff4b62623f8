// What the command builders share: the outcome, the refusal sentence, full paths and
// the one name a request acts on.
#include "programs/interpreter/commands.h"

#include "interface/text/text.h"
#include "programs/interpreter/words.h"

namespace interpreter {

Outcome command(std::string_view program, const std::vector<std::string>& arguments) {
    Outcome o;
    o.ok = true;
    o.program = std::string(program);
    for (const std::string& a : arguments) {
        // The executor's start-up splits its tail at blanks and groups what stands in
        // double quotes: a quote in a name would regroup the arguments.
        for (char c : a)
            if (c == '"' || static_cast<unsigned char>(c) < 0x20)
                return refuse("the request", "the name " + a + " holds a character that no DOS name may hold",
                              "list the text files in C:\\WORK");
        o.tail += " " + a;
    }
    if (o.tail.size() > kMaxTail)
        return refuse("the request",
                      "its command line would be longer than the 126 characters DOS passes to a program",
                      "ask for fewer patterns or a shorter path at a time");
    return o;
}

Outcome refuse(std::string_view understood, std::string_view missing, std::string_view example) {
    Outcome o;
    o.message = "Sorry, I understood " + std::string(understood) + ", but " + std::string(missing) +
                "; for example: " + std::string(example);
    return o;
}

Outcome answer(std::string sentence) {
    Outcome o;
    o.message = std::move(sentence);
    o.help = true;
    return o;
}

std::string full(const Context& context, std::string_view path) {
    std::string f = context.full_path ? context.full_path(path) : "";
    return f.empty() ? machine::ascii_upper(path) : f;
}

std::optional<Outcome> above_root(const Context& context, std::string_view path, std::string_view understood,
                                  std::string_view example) {
    const std::string upper = machine::ascii_upper(path);
    const bool climbs = upper == ".." || upper.starts_with("..\\") ||
                        upper.find("\\..") != std::string::npos || upper.find(":..") != std::string::npos;
    if (!climbs || !context.full_path || !context.full_path(path).empty()) return std::nullopt;
    // A drive that is not there is the executor's to report; only a climb is refused.
    if (upper.size() >= 2 && upper[1] == ':' && context.full_path(upper.substr(0, 2)).empty())
        return std::nullopt;
    return refuse(understood,
                  "the path " + upper + " goes above the root directory, and there is nothing above it",
                  example);
}

std::string one_name(const Meaning& m, bool with_destinations, std::string_view drive_form,
                     NameProblem& problem) {
    problem = NameProblem::none;
    std::vector<std::string> names = m.targets;
    // "make a directory called REPORTS": a name read as a file pattern is a name here;
    // a pattern with a wildcard names no one directory or file.
    for (const std::string& p : m.includes)
        if (has_wildcard(p))
            problem = NameProblem::wildcard;
        else
            names.push_back(p);
    if (!m.wildcard_directories.empty()) problem = NameProblem::wildcard;
    if (with_destinations) names.insert(names.end(), m.destinations.begin(), m.destinations.end());
    std::vector<std::string> places = m.paths;
    for (char d : named_drives(m)) {
        std::string form(drive_form);
        form.replace(form.find("%c"), 2, 1, d);
        // "the root of drive A": the drive's root directory.
        if (names.size() == 1 && names[0] == "\\") {
            names[0] = std::string(1, d) + ":\\";
            continue;
        }
        places.push_back(form);
    }
    for (const auto* list : {&names, &places})
        for (const std::string& n : *list)
            if (has_any_wildcard(n)) problem = NameProblem::wildcard;
    if (problem == NameProblem::wildcard) return "";
    if (names.size() == 1 && places.size() == 1 && !is_path_like(names[0])) {
        std::string p = places[0];
        if (p.back() != '\\' && p.back() != ':') p += '\\';
        return p + names[0];
    }
    if (names.size() + places.size() > 1) {
        problem = NameProblem::several;
        return "";
    }
    if (names.size() == 1) return names[0];
    if (places.size() == 1) return places[0];
    return "";
}

Outcome refuse_name(NameProblem problem, const Meaning& m, std::string_view what, std::string_view example) {
    if (problem == NameProblem::several)
        return refuse("\"" + std::string(what) + "\"", "more than one name; name one directory at a time",
                      example);
    std::string pattern;
    for (const auto* list : {&m.wildcard_names, &m.targets, &m.paths, &m.includes, &m.destinations})
        for (const std::string& n : *list)
            if (pattern.empty() && has_any_wildcard(n)) pattern = machine::ascii_upper(n);
    return refuse("\"" + std::string(what) + "\"",
                  "a wildcard (" + pattern + ") names no one directory; name the directory in full", example);
}

std::vector<char> named_drives(const Meaning& m) {
    std::vector<char> drives = m.drives;
    if (drives.empty() && m.floppy) drives.push_back('A');
    return drives;
}

}  // namespace interpreter
