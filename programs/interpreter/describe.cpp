// From a command line back to the plain request that asks for it: "FILESCAN.EXE
// *C:\WORK +S*.BAK /D" is "delete the BAK files in C:\WORK". The interpreter reads each
// of these requests back to the same command line.
#include <algorithm>
#include <array>

#include "programs/interpreter/commands.h"

namespace interpreter {
namespace {

// Turns a finished command line back into the English request that would produce it. The tail is
// split at blanks, the program name picks a builder, and the builder reads its arguments by
// position or by leading characters. The order in which the command builders append arguments is
// therefore a contract: a change there must be matched here, or the sentence will describe
// something else. A separate test on the same program names and options tells whether carrying the
// outcome out would alter anything.
std::vector<std::string> split_tail(std::string_view tail) {
    std::vector<std::string> parts;
    std::size_t i = 0;
    while (i < tail.size()) {
        while (i < tail.size() && tail[i] == ' ') ++i;
        std::size_t start = i;
        while (i < tail.size() && tail[i] != ' ') ++i;
        if (i > start) parts.emplace_back(tail.substr(start, i - start));
    }
    return parts;
}

// Three items A, B, C give "A, B and C"; two give "A and B"; an empty list gives an empty string.
std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    return out;
}

// Takes one character per drive: "C" gives "drive C", "ACD" gives "drives A, C and D".
std::string drive_list(std::string_view letters) {
    std::vector<std::string> drives;
    for (char d : letters) drives.emplace_back(1, d);
    return (drives.size() == 1 ? "drive " : "drives ") + joined(drives);
}

// "the BAK files" for one *.EXT pattern, "all files" for *.*, the patterns themselves
// otherwise.
std::string files_text(const std::vector<std::string>& patterns, const Lexicon& lexicon) {
    if (patterns.size() == 1 && patterns[0] == "*.*") return "all files";
    // The search for wildcards starts at position 2, past the leading "*.", so *.B?K is not
    // shortened and stays a pattern.
    if (patterns.size() == 1 && patterns[0].starts_with("*.") &&
        patterns[0].find_first_of("*?", 2) == std::string::npos) {
        // The extension may stand as a word only if reading it back yields this very pattern:
        // either the lexicon has no sense for it, or its sense is a kind of file with the same
        // meaning. Otherwise the sentence would select other files, so the pattern is spelled out.
        const std::vector<std::string> word{patterns[0].substr(2)};
        const Match m = lexicon.match(word, 0);
        if (!m.sense || (m.sense->cls == "kind" && m.sense->meaning == patterns[0]))
            return "the " + word[0] + " files";
    }
    return joined(patterns);
}

// The first argument is the place, with its form in the first character; the rest are told apart
// by prefix. "[CD +S*.BAK -SA*.* /D" becomes "delete the BAK files except A*.* on drives C and D",
// provided BAK can stand as a word.
std::string filescan_request(const std::vector<std::string>& a, const Lexicon& lexicon) {
    if (a.empty()) return "";
    std::vector<std::string> includes, excludes;
    std::string option;
    for (std::size_t i = 1; i < a.size(); ++i)
        if (a[i].starts_with("+S"))
            includes.push_back(a[i].substr(2));
        else if (a[i].starts_with("-S"))
            excludes.push_back(a[i].substr(2));
        else
            option = a[i];
    // split_tail drops empty parts, so the place has at least the one character tested here.
    const std::string& place = a[0];
    std::string where = place[0] == '['   ? " on " + drive_list(place.substr(1))
                        : place[0] == '#' ? " in " + place.substr(1) + " only"
                                          : " in " + place.substr(1);
    std::string what = files_text(includes, lexicon);
    if (!excludes.empty()) what += " except " + files_text(excludes, lexicon);
    if (option == "/D") return "delete " + what + where;
    if (option == "}D") return "hide " + what + where;
    if (option == "{D") return "unhide " + what + where;
    return "list " + what + where;
}

// The first argument is one leading character and then the drive letters; with no arguments the
// sentence is about drive C.
std::string diskfree_request(const std::vector<std::string>& a) {
    const std::string drives = a.empty() ? "C" : a[0].substr(1);
    const std::string option = a.size() > 1 ? a[1] : "";
    const std::string of = drives.size() > 1 ? " of " + drive_list(drives) : "";
    if (option == "/T") return "total free space on " + drive_list(drives);
    if (option == "/M") return "which" + of + " has the most free space";
    if (option == "/L") return "which" + of + " has the least free space";
    // These two options compare the first drive with the rest: letters CDE and /MC give "does
    // drive C have more free space than drives D and E". A single letter is compared with "the
    // others".
    if (option == "/MC" || option == "/LC")
        return "does drive " + drives.substr(0, 1) + " have " + (option == "/MC" ? "more" : "less") +
               " free space than " + (drives.size() > 1 ? drive_list(drives.substr(1)) : "the others");
    return "how much space is free on " + drive_list(drives);
}

// The sign of the offset turns into wording, so -3 reads "what date was it 3 days ago"; 0, 1 and
// -1 have words of their own.
std::string datecalc_request(const std::vector<std::string>& a) {
    const long n = a.empty() ? 0 : std::stol(a[0]);
    if (n == 0) return "what is the date today";
    if (n == 1) return "what is the date tomorrow";
    if (n == -1) return "what was the date yesterday";
    return n > 0 ? "what date is it " + std::to_string(n) + " days from now"
                 : "what date was it " + std::to_string(-n) + " days ago";
}

// Density and system option are read by position, so a tail with fewer than three arguments gives
// no sentence.
std::string fmtdisk_request(const std::vector<std::string>& a) {
    if (a.size() < 3) return "";
    std::string r = "format the diskette in drive " + a[0].substr(0, 1);
    if (a[1] == "/H") r += " high density";
    if (a[1] == "/L") r += " low density";
    if (a[2] == "/B") r += " as a system disk";
    return r;
}

}  // namespace

std::string request_for(const Outcome& o, const Lexicon& lexicon) {
    if (!o.ok) return "";
    const std::vector<std::string> a = split_tail(o.tail);
    const std::string first = a.empty() ? "" : a[0];
    if (o.program == "FILESCAN.EXE") return filescan_request(a, lexicon);
    // The tail is "path $", or "path * $" when each item is to be confirmed, so a star counts only
    // in second place with something after it. The $KIPMAR$.EXE branch reads its star in the same
    // way.
    if (o.program == "TREEDEL.EXE")
        return "delete the directory " + first + (a.size() > 2 && a[1] == "*" ? " one by one" : "");
    if (o.program == "RENAMER.EXE")
        return "rename the directory " + first + " to " + (a.size() > 1 ? a[1] : "");
    if (o.program == "GOTODIR.EXE") return "go to " + first;
    if (o.program == "$KIPMAR$.EXE")
        return "make the directory " + first + (a.size() > 2 && a[1] == "*" ? " and go there" : "");
    if (o.program == "DIRSUM.EXE") return "summarise " + first;
    if (o.program == "DISKFREE.EXE") return diskfree_request(a);
    if (o.program == "DATECALC.EXE") return datecalc_request(a);
    if (o.program == "SYSINFO.EXE")
        return first == "/T"   ? "what time is it"
               : first == "/V" ? "which DOS version is this"
               : first == "/M" ? "how much memory is free"
                               : "where am I";
    if (o.program == "FMTDISK.EXE") return fmtdisk_request(a);
    if (o.program == "$REBOOT$.EXE")
        return first == "*W" ? "warm reboot" : first == "*C" ? "cold reboot" : "reboot";
    if (o.program == "$VIEWER$.EXE") return "view " + first;
    return "";
}

bool changes_something(const Outcome& o) {
    if (!o.ok) return false;
    // The option is matched with its blank because command() puts one before each argument; this
    // keeps a longer argument that merely ends in these characters from counting. A scan without
    // one of the three options only lists.
    if (o.program == "FILESCAN.EXE")
        return o.tail.ends_with(" /D") || o.tail.ends_with(" }D") || o.tail.ends_with(" {D");
    // A program missing from this list counts as changing nothing, so a new executor that writes
    // must be added. GOTODIR.EXE stays out because it only moves the current directory.
    static constexpr std::array<std::string_view, 5> kChanging = {
        "TREEDEL.EXE", "RENAMER.EXE", "$KIPMAR$.EXE", "FMTDISK.EXE", "$REBOOT$.EXE"};
    return std::find(kChanging.begin(), kChanging.end(), o.program) != kChanging.end();
}

}  // namespace interpreter
