// The request's words to tokens, to their meaning, to the one executor that serves it.
#include "programs/interpreter/interpret.h"

#include "programs/interpreter/commands.h"
#include "programs/interpreter/words.h"

namespace interpreter {
namespace {

// What to ask, in a few examples. Shown on standard output; nothing is started.
Outcome help_text() {
    Outcome o;
    o.message =
        "Ask in plain English, for example:\r\n"
        "  list the text files in C:\\WORK         delete the BAK files in C:\\WORK\r\n"
        "  hide PRIVATE.TXT here                  make the files in C:\\WORK visible\r\n"
        "  delete the directory C:\\WORK\\OLD       rename the directory C:\\WORK\\OLD to NEW\r\n"
        "  go to C:\\WORK\\NEW, creating it         summarise C:\\WORK\r\n"
        "  how much space is free on drive C      which drive has the most free space\r\n"
        "  what date is it 10 days from now       what date is next Friday\r\n"
        "  what time is it                        which DOS version is this\r\n"
        "  how much memory is free                where am I\r\n"
        "  format the diskette in drive A         view C:\\README.TXT\r\n"
        "  reboot";
    o.help = true;
    return o;
}

// A question that needs no verb: free space, the time, the version, memory, a date,
// the current directory. Empty program: none of these.
Outcome question(const Request& r) {
    const Meaning& m = r.m;
    const bool files = !m.includes.empty() || m.all || m.has("FILES");
    const bool drives_named = !m.drives.empty() || m.has("DRIVE") || m.everywhere;
    if (m.has("SPACE") || (m.qualities.count("FREE") && !m.has("MEMORY") && !files) ||
        (!m.compares.empty() && drives_named)) {
        // Space that a directory takes is its summary; space left is the drive's.
        if (m.qualities.count("USED") && !m.qualities.count("FREE")) return summary_command(r);
        return space_command(r);
    }
    if (m.has("TIME")) return status_command("/T");
    if (m.has("VERSION")) return status_command("/V");
    if (m.has("MEMORY")) return status_command("/M");
    if (m.day || m.has("DATE")) return date_command(r);
    if (m.has("CURDIR") && !files) return status_command("/P");
    return {};
}

Outcome choose(const Request& r) {
    const Meaning& m = r.m;
    if (m.has_verb("HELP")) return help_text();
    if (m.has_verb("FORMAT")) return format_command(r);
    if (m.has_verb("REBOOT")) return reboot_command(r);
    if (m.has_verb("DELTREE")) return tree_delete_command(r);
    if (m.has_verb("RENAME")) return rename_command(r);
    if (m.has_verb("GO")) return go_command(r);
    if (m.has_verb("MKDIR")) return make_directory_command(r);
    if (m.has_verb("MAKE")) {
        if (m.qualities.count("VISIBLE")) return file_command(r, FileAction::unhide);
        if (m.qualities.count("HIDDEN")) return file_command(r, FileAction::hide);
        // "make" alone could mean anything; a directory is made only when named so.
        if (m.has("DIRECTORY")) return make_directory_command(r);
    }
    if (m.has_verb("UNHIDE") && m.has_verb("HIDE"))
        return refuse("\"hide\" and \"unhide\"", "not which of the two", "hide the BAK files in C:\\WORK");
    if (m.has_verb("UNHIDE")) return file_command(r, FileAction::unhide);
    if (m.has_verb("HIDE")) return file_command(r, FileAction::hide);
    if (m.has_verb("DELETE")) {
        if ((m.has("DIRECTORY") || m.has("TREE")) && m.includes.empty() && !m.all) return tree_delete_command(r);
        return file_command(r, FileAction::remove);
    }
    if (m.has_verb("VIEW")) return view_command(r);
    if (m.has_verb("SUMMARISE")) {
        if (!m.includes.empty()) return file_command(r, FileAction::list);
        if (m.has("SPACE") && m.qualities.count("FREE")) return space_command(r);
        return summary_command(r);
    }
    if (m.has_verb("COMPARE")) return space_command(r);
    // An unknown first word is an unknown verb: "copy the files to A:" is no listing.
    if (m.verbs.empty() && m.unknown_first_word) return {};
    Outcome asked = question(r);
    if (asked.ok || !asked.message.empty()) return asked;
    // "show README.TXT" shows the file itself; "show the text files" lists them.
    if (m.has_verb("SHOW") && m.includes.size() == 1 && !has_wildcard(m.includes[0]) && m.targets.empty() &&
        !m.has("FILES") && !m.has("EVERYTHING"))
        return view_command(r);
    if (m.has_verb("SHOW") && m.targets.size() == 1 && has_extension(m.targets[0]) && m.includes.empty() &&
        !m.has("FILES"))
        return view_command(r);
    if (m.has_verb("LIST") || m.has_verb("FIND") || m.has_verb("SHOW") || !m.includes.empty() || m.all ||
        m.has("FILES"))
        return file_command(r, FileAction::list);
    return {};
}

}  // namespace

std::string screen_rows(std::string_view text) {
    constexpr std::size_t kWidth = 79;
    std::string out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find("\r\n", start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        while (line.size() > kWidth) {
            std::size_t cut = line.rfind(' ', kWidth);
            if (cut == std::string_view::npos || cut == 0) cut = line.find(' ', kWidth);
            if (cut == std::string_view::npos) break;
            out += std::string(line.substr(0, cut)) + "\r\n";
            line.remove_prefix(cut + 1);
        }
        out += std::string(line) + "\r\n";
        if (end == std::string_view::npos) break;
        start = end + 2;
    }
    return out;
}

Outcome interpret(const std::vector<std::string>& words, const Lexicon& lexicon, const Context& context) {
    std::vector<std::string> cleaned;
    for (const std::string& w : words)
        for (std::string& c : request_words(w)) cleaned.push_back(std::move(c));
    std::vector<Token> tokens = tokenize(lexicon, cleaned);
    Meaning m = understand(tokens, context.today);
    Outcome o = choose({m, context});
    if (o.ok || !o.message.empty()) return o;
    std::string said;
    for (const std::string& w : words) said += (said.empty() ? "" : " ") + w;
    o.message = "Sorry, I do not know what to do with \"" + said +
                "\"; ask, for example: list the text files in C:\\WORK";
    return o;
}

}  // namespace interpreter
