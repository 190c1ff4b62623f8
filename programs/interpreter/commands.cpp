// What the command builders share: the outcome, the refusal sentence, full paths and
// the one name a request acts on.
#include "programs/interpreter/commands.h"

#include "programs/interpreter/words.h"
#include "interface/text/text.h"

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
        return refuse("the request", "its command line would be longer than the 126 characters DOS passes to a program",
                      "ask for fewer patterns or a shorter path at a time");
    return o;
}

Outcome refuse(std::string_view understood, std::string_view missing, std::string_view example) {
    Outcome o;
    o.message = "Sorry, I understood " + std::string(understood) + ", but " + std::string(missing) +
                "; for example: " + std::string(example);
    return o;
}

std::string full(const Context& context, std::string_view path) {
    std::string f = context.full_path ? context.full_path(path) : "";
    return f.empty() ? machine::ascii_upper(path) : f;
}

std::string one_name(const Meaning& m, bool with_destinations, std::string_view drive_form, bool& several) {
    std::vector<std::string> names = m.targets;
    // "make a directory called REPORTS": a name read as a file pattern is a name here.
    for (const std::string& p : m.includes)
        if (!has_wildcard(p)) names.push_back(p);
    if (with_destinations) names.insert(names.end(), m.destinations.begin(), m.destinations.end());
    std::vector<std::string> places = m.paths;
    for (char d : m.drives) {
        std::string form(drive_form);
        form.replace(form.find("%c"), 2, 1, d);
        // "the root of drive A": the drive's root directory.
        if (names.size() == 1 && names[0] == "\\") {
            names[0] = std::string(1, d) + ":\\";
            continue;
        }
        places.push_back(form);
    }
    several = false;
    if (names.size() == 1 && places.size() == 1 && !is_path_like(names[0])) {
        std::string p = places[0];
        if (p.back() != '\\' && p.back() != ':') p += '\\';
        return p + names[0];
    }
    if (names.size() + places.size() > 1) {
        several = true;
        return "";
    }
    if (names.size() == 1) return names[0];
    if (places.size() == 1) return places[0];
    return "";
}

}  // namespace interpreter
