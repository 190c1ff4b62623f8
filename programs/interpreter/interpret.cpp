// The request's words to tokens, to their meaning, to the one executor that serves it.
// Before an executor is chosen, what must start nothing is taken out: a request that
// says not to do something, one that holds two requests, and a question about how to
// do something (answered with the request that would do it).
#include "programs/interpreter/interpret.h"

#include <algorithm>
#include <array>

#include "interface/text/text.h"
#include "programs/interpreter/commands.h"
#include "programs/interpreter/dos_commands.h"
#include "programs/interpreter/words.h"

namespace interpreter {
namespace {

// What to ask, in a few examples. Shown on standard output; nothing is started.
Outcome help_text() {
    return answer(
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
        "  reboot                                 or DOS: dir, del, md, cd, type ...");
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
        // The space files of a kind take: their listing, which ends with their total.
        if (m.qualities.count("USED") && !m.qualities.count("FREE"))
            return m.includes.empty() ? summary_command(r) : file_command(r, FileAction::list);
        return space_command(r);
    }
    if (m.has("TIME")) return status_command("/T");
    if (m.has("VERSION")) return status_command("/V");
    if (m.has("MEMORY")) return status_command("/M");
    if (m.day || m.has("DATE") || m.between) return date_command(r);
    // "where am I" names the current directory; "what's in this folder" lists it.
    if (m.has("CURDIR") && !files && !m.here) return status_command("/P");
    return {};
}

Outcome make_request(const Request& r) {
    const Meaning& m = r.m;
    if (m.qualities.count("VISIBLE")) return file_command(r, FileAction::unhide);
    if (m.qualities.count("HIDDEN")) return file_command(r, FileAction::hide);
    // "make a system disk in drive A": a diskette is formatted.
    if (m.modes.count("SYSTEM") && m.has("DRIVE") && !m.has("DIRECTORY")) return format_command(r);
    // "make" alone could mean anything; a directory is made only when named so, or
    // when a path is all it is given ("create C:\WORK\NEW").
    if (m.has("DIRECTORY")) return make_directory_command(r);
    if (m.targets.size() == 1 && m.targets[0].find_first_of("\\:") != std::string::npos &&
        !has_extension(m.targets[0]) && m.includes.empty() && m.paths.empty() && !m.has("FILES"))
        return make_directory_command(r);
    return {};
}

Outcome delete_request(const Request& r) {
    const Meaning& m = r.m;
    if (!m.wildcard_directories.empty()) return tree_delete_command(r);
    // "delete the whole C:\TEMP tree" is the tree; "delete all files in the directory
    // C:\TEMP" its files.
    const bool files = !m.includes.empty() || m.has("FILES") || m.has("EVERYTHING");
    if ((m.has("DIRECTORY") || m.has("TREE")) && !files && (!m.all || m.has("TREE")))
        return tree_delete_command(r);
    return file_command(r, FileAction::remove);
}

Outcome hide_request(const Request& r) { return file_command(r, FileAction::hide); }

Outcome summary_request(const Request& r) {
    // "how many BAK files": a listing with its totals; "summarise C:\WORK\DR*" names no
    // directory.
    if (!r.m.includes.empty() && (r.m.has("FILES") || r.m.wildcard_names.empty()))
        return file_command(r, FileAction::list);
    if (r.m.has("SPACE") && r.m.qualities.count("FREE")) return space_command(r);
    return summary_command(r);
}

// "show README.TXT" shows the file itself; "show the text files" lists them.
Outcome listing_request(const Request& r) {
    const Meaning& m = r.m;
    if (m.has_verb("SHOW") && m.includes.size() == 1 && !has_wildcard(m.includes[0]) && m.targets.empty() &&
        (!m.has("FILES") || m.one_file) && !m.has("EVERYTHING"))
        return view_command(r);
    if (m.has_verb("SHOW") && m.targets.size() == 1 && has_extension(m.targets[0]) && m.includes.empty() &&
        (!m.has("FILES") || m.one_file))
        return view_command(r);
    // "show the contents of AUTOEXEC.BAT", "what's in README.TXT": a file's contents
    // are its text.
    if ((m.has_verb("SHOW") || m.verbs.empty()) && m.paths.size() == 1 && has_extension(m.paths[0]) &&
        !has_any_wildcard(m.paths[0]) && m.includes.empty() && !m.all && m.targets.empty())
        return view_command(r);
    return file_command(r, FileAction::list);
}

Outcome unhide_request(const Request& r) {
    if (r.m.has_verb("HIDE"))
        return refuse("\"hide\" and \"unhide\"", "not which of the two", "hide the BAK files in C:\\WORK");
    return file_command(r, FileAction::unhide);
}

// The verbs in the order they decide: the first one the request holds serves it.
struct Route {
    std::string_view verb;
    Outcome (*serve)(const Request& r);
};
constexpr std::array<Route, 14> kRoutes = {{
    {"HELP", [](const Request&) { return help_text(); }},
    {"FORMAT", format_command},
    {"REBOOT", reboot_command},
    {"DELTREE", tree_delete_command},
    {"RENAME", rename_command},
    {"MOVE", move_command},
    {"GO", go_command},
    {"MKDIR", make_directory_command},
    {"MAKE", make_request},
    {"UNHIDE", unhide_request},
    {"HIDE", hide_request},
    {"DELETE", delete_request},
    {"VIEW", view_command},
    {"SUMMARISE", summary_request},
}};

Outcome choose(const Request& r) {
    const Meaning& m = r.m;
    for (const Route& route : kRoutes)
        if (m.has_verb(route.verb)) {
            Outcome o = route.serve(r);
            if (o.ok || !o.message.empty()) return o;
        }
    if (m.has_verb("COMPARE")) return space_command(r);
    // An unknown first word is an unknown verb: "copy the files to A:" is no listing.
    if (m.verbs.empty() && m.unknown_first_word) return {};
    Outcome asked = question(r);
    if (asked.ok || !asked.message.empty()) return asked;
    if (m.has_verb("LIST") || m.has_verb("FIND") || m.has_verb("SHOW") || !m.includes.empty() || m.all ||
        m.has("FILES") || (m.here && m.has("CURDIR")) ||
        (m.verbs.empty() && !m.paths.empty() && m.targets.empty()))
        return listing_request(r);
    return {};
}

// ---------------------------------------------------------------- two requests in one

// Verbs that do the same thing share a name, the one the sentence shows.
std::string_view action_of(const Meaning& m, std::string_view verb) {
    struct Family {
        std::string_view verb, action;
    };
    static constexpr std::array<Family, 18> kFamilies = {{
        {"LIST", "list"},
        {"FIND", "list"},
        {"SHOW", "list"},
        {"HIDE", "hide"},
        {"UNHIDE", "unhide"},
        {"DELETE", "delete"},
        {"DELTREE", "delete"},
        {"MAKE", "make"},
        {"MKDIR", "make"},
        {"GO", "go to"},
        {"RENAME", "rename"},
        {"MOVE", "move"},
        {"SUMMARISE", "summarise"},
        {"FORMAT", "format"},
        {"VIEW", "view"},
        {"REBOOT", "reboot"},
        {"COMPARE", "list"},
        {"HELP", "help"},
    }};
    // "make the BAK files invisible" hides them; "make the hidden files visible" unhides.
    if (verb == "MAKE" && m.qualities.count("VISIBLE") && !m.has("DIRECTORY")) return "unhide";
    if (verb == "MAKE" && m.qualities.count("HIDDEN") && !m.has("DIRECTORY")) return "hide";
    for (const Family& f : kFamilies)
        if (f.verb == verb) return f.action;
    return verb;
}

// Pairs of actions that make one request: "make the directory and go there", "show the
// summary of C:\WORK", "find README.TXT and view it".
bool one_request(std::string_view a, std::string_view b) {
    auto pair = [&](std::string_view x, std::string_view y) {
        return (a == x && b == y) || (a == y && b == x);
    };
    return a == b || pair("make", "go to") || pair("list", "summarise") || pair("list", "view") ||
           a == "help" || b == "help";
}

// The two actions of a request that holds two, or nullopt. A listing followed by
// another action on the same files ("find the BAK files in C:\WORK and delete them")
// is that action alone; a "!" between two sentences always makes two requests.
struct TwoActions {
    std::string first, second;
    std::size_t second_token;
};
std::optional<TwoActions> two_actions(const Meaning& m, const std::vector<Token>& tokens,
                                      const std::vector<std::size_t>& breaks) {
    // A question before a verb: "how much room is left on A: and delete the BAK files".
    struct Asked {
        std::string_view object, text;
    };
    static constexpr std::array<Asked, 6> kQuestions = {
        {{"SPACE", "a question about free space"},
         {"TIME", "a question about the time"},
         {"VERSION", "a question about the DOS version"},
         {"MEMORY", "a question about memory"},
         {"DATE", "a question about a date"},
         {"CURDIR", "a question about the current directory"}}};
    if (!m.verb_uses.empty())
        for (std::size_t j = 0; j < m.verb_uses[0].token; ++j)
            for (const Asked& q : kQuestions)
                if (tokens[j].is("object", q.object))
                    return TwoActions{std::string(q.text), std::string(action_of(m, m.verb_uses[0].verb)),
                                      m.verb_uses[0].token};
    for (std::size_t b : breaks)
        for (std::size_t v = 1; v < m.verb_uses.size(); ++v)
            if (tokens[m.verb_uses[v].token].word >= b && tokens[m.verb_uses[v - 1].token].word < b)
                return TwoActions{std::string(action_of(m, m.verb_uses[v - 1].verb)),
                                  std::string(action_of(m, m.verb_uses[v].verb)), m.verb_uses[v].token};
    for (std::size_t v = 1; v < m.verb_uses.size(); ++v) {
        const std::string_view second = action_of(m, m.verb_uses[v].verb);
        for (std::size_t u = 0; u < v; ++u) {
            const std::string_view first = action_of(m, m.verb_uses[u].verb);
            if (one_request(first, second)) continue;
            // "find the BAK files and delete them", "list and delete the BAK files": the
            // listing is part of the other action.
            if (first == "list" && (!m.verb_uses[v].brings_own || !m.verb_uses[u].brings_own)) continue;
            return TwoActions{std::string(first), std::string(second), m.verb_uses[v].token};
        }
    }
    return std::nullopt;
}

// ------------------------------------------------------------------- the whole way

// Number words joined by a hyphen ("twenty-five") are two words.
std::vector<std::string> split_hyphens(const std::vector<std::string>& words, const Lexicon& lexicon) {
    std::vector<std::string> out;
    for (const std::string& w : words) {
        const std::size_t dash = w.find('-');
        if (dash != std::string::npos && dash > 0 && dash + 1 < w.size()) {
            std::vector<std::string> parts{w.substr(0, dash), w.substr(dash + 1)};
            Match a = lexicon.match(parts, 0), b = lexicon.match(parts, 1);
            if (a.sense && b.sense && a.sense->cls == "number" && b.sense->cls == "number") {
                out.insert(out.end(), parts.begin(), parts.end());
                continue;
            }
        }
        out.push_back(w);
    }
    return out;
}

struct Reading {
    std::vector<Token> tokens;
    Meaning m;
};
Reading read_words(const std::vector<std::string>& words, const Lexicon& lexicon, const Context& context) {
    Reading r;
    r.tokens = tokenize(lexicon, words);
    r.m = understand(r.tokens, context.today);
    return r;
}

// The request up to the second action, as an example of one request at a time.
std::string first_request(const Reading& whole, std::size_t end_token, const std::vector<std::string>& words,
                          const Lexicon& lexicon, const Context& context) {
    const std::size_t end_word =
        end_token < whole.tokens.size() ? whole.tokens[end_token].word : words.size();
    std::vector<std::string> first(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(end_word));
    Reading part = read_words(first, lexicon, context);
    return request_for(choose({part.m, context}), lexicon);
}

Outcome interpret_english(const RequestText& text, const std::vector<std::string>& words,
                          const Lexicon& lexicon, const Context& context);

Outcome interpret_words(const RequestText& text, const Lexicon& lexicon, const Context& context) {
    const std::vector<std::string> words = split_hyphens(text.words, lexicon);
    // A DOS command; where DOS's reading is refused, an English one that works wins
    // ("type out C:\AUTOEXEC.BAT").
    std::optional<Outcome> dos = dos_command(words, lexicon, context);
    if (dos && dos->ok) return *dos;
    if (dos) {
        Outcome english = interpret_english(text, words, lexicon, context);
        return english.ok ? english : *dos;
    }
    return interpret_english(text, words, lexicon, context);
}

Outcome interpret_english(const RequestText& text, const std::vector<std::string>& words,
                          const Lexicon& lexicon, const Context& context) {
    Reading reading = read_words(words, lexicon, context);
    const Meaning& m = reading.m;
    const Request request{m, context};

    // Told not to: nothing is done, and that is the answer.
    if (m.negated) {
        const std::string verb =
            m.negated_verb.empty() ? "" : " " + std::string(action_of(m, m.negated_verb));
        return answer("All right, nothing is started: the request says not to" +
                      (verb.empty() ? " do it" : verb) + ".");
    }
    if (auto two = two_actions(m, reading.tokens, text.breaks)) {
        std::string example = first_request(reading, two->second_token, words, lexicon, context);
        if (example.empty()) example = "list the BAK files in C:\\WORK";
        return refuse("two requests in one, \"" + two->first + "\" and \"" + two->second + "\"",
                      "they are carried out one at a time; ask for each alone", example);
    }

    Outcome o = choose(request);
    if (!o.ok) return o;
    const std::string asked = request_for(o, lexicon);
    // Asked without questions: the executors ask before every change, always.
    if (m.modes.count("QUIET") && changes_something(o) && o.program != "$REBOOT$.EXE")
        return refuse("\"" + asked + "\"", "the questions before a change are always asked", asked);
    // "how do I ...?", "is it safe to ...?", and "can I ...?" about a change: answered
    // with the request that would do it.
    if (m.question == "HOW" || (m.question == "MAY" && changes_something(o)))
        return answer("To do that, ask: " + asked);
    // "make a directory C:\WORK\NEW?": the name would lose its "?" unseen. Elsewhere the
    // question mark ends a polite request ("could you delete ...?").
    auto named = [&](const std::string& w) {
        for (const auto* list : {&m.targets, &m.destinations, &m.paths, &m.includes})
            if (std::find(list->begin(), list->end(), w) != list->end()) return true;
        return false;
    };
    if (text.question_mark && (o.program == "$KIPMAR$.EXE" || o.program == "RENAMER.EXE") && !words.empty() &&
        named(words.back()))
        return refuse(
            "\"" + asked + "\"",
            "the name " + words.back() + "? ends in a question mark, which no directory name may hold",
            asked);
    // Words that named nothing are not passed over where files would change.
    if (!m.unknown_words.empty() && changes_something(o)) {
        std::vector<std::string> unknown = m.unknown_words;
        std::string list;
        for (std::size_t i = 0; i < unknown.size(); ++i)
            list += (i == 0 ? "" : i + 1 == unknown.size() ? " and " : ", ") + unknown[i];
        return refuse("\"" + asked + "\"",
                      std::string("not the word") + (unknown.size() > 1 ? "s " : " ") + list +
                          "; ask without " + (unknown.size() > 1 ? "them" : "it"),
                      asked);
    }
    return o;
}

}  // namespace

std::string screen_rows(std::string_view text) {
    constexpr std::size_t kWidth = 79;
    std::string out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find("\r\n", start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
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
    std::string said;
    for (const std::string& w : words) said += (said.empty() ? "" : " ") + w;
    const RequestText text = read_request(said);
    Outcome o = interpret_words(text, lexicon, context);
    if (!o.ok && o.message.empty())
        o.message = "Sorry, I do not know what to do with \"" + said +
                    "\"; ask, for example: list the text files in C:\\WORK";
    // Typed control characters are shown as ^[ and ^G, never sent to the screen raw.
    o.message = printable(o.message);
    o.note = printable(o.note);
    return o;
}

}  // namespace interpreter
