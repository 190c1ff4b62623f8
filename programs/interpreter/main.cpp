// $.EXE: the interpreter. CMDLINE.EXE starts it in its own place with a blank, the
// words of the request and "!"; it starts the executor that serves the request, from
// its own directory and in its own place, with that executor's command line.
//
//   $.EXE delete the BAK files in C:\WORK !    ->  FILESCAN.EXE *C:\WORK +S*.BAK /D
//   $.EXE !                                    ->  CMDLINE.EXE (no words: the editor again)
//
// Every request with words is added to HISTORY.DTA, also one that is not carried out,
// so that it can be called back with PgUp and mended. A request that is not understood,
// or that would change files without naming which and where, is answered with one
// sentence and exit code 1, and nothing is started. The words and phrases it knows are
// in LEXICON.DTA beside the program.
#include <string>
#include <vector>

#include "interface/crt/crt.h"
#include "interface/dos/dos.h"
#include "libraries/support/disk_errors.h"
#include "libraries/support/paths.h"
#include "programs/interpreter/history.h"
#include "programs/interpreter/interpret.h"
#include "programs/interpreter/lexicon.h"

namespace {

struct Run {
    std::string directory;  // the program's own directory, with a backslash
    std::vector<std::string> words;  // the request, without the end marker
    interpreter::Lexicon lexicon;
};
Run run;

[[noreturn]] void fail(const std::string& sentence) {
    dos::write_string(interpreter::screen_rows(sentence));
    dos::exit(1);
}

// The command tail split at blanks, as the editor split the request; the end marker
// "!" is dropped.
std::vector<std::string> request_words() {
    std::vector<std::string> words;
    const std::string& tail = dos::command_tail();
    std::size_t i = 0;
    while (i < tail.size()) {
        while (i < tail.size() && tail[i] == ' ') ++i;
        std::size_t start = i;
        while (i < tail.size() && tail[i] != ' ' && tail[i] != '\r') ++i;
        if (i > start) words.push_back(tail.substr(start, i - start));
        if (i < tail.size() && tail[i] == '\r') break;
    }
    if (!words.empty() && words.back() == "!") words.pop_back();
    return words;
}

void load_lexicon() {
    const std::string path = run.directory + "LEXICON.DTA";
    crt::TextFile file;
    if (file.open_read(path) != dos::OK)
        fail("Sorry, the word list " + path + " cannot be read; install Orvale DOS again to put it back.");
    std::string text, line;
    while (file.read_line(line)) text += line + "\n";
    std::string error;
    if (!run.lexicon.load(text, error)) fail("Sorry, the word list " + path + " is damaged (" + error + ").");
}

std::string full_path(std::string_view path) { return support::full_path(path); }

bool is_directory(std::string_view path) {
    if (path.size() == 3 && path[1] == ':' && path[2] == '\\') return true;
    uint8_t attr = 0;
    return dos::get_attributes(path, attr) == dos::OK && (attr & dos::A_DIRECTORY);
}

// Whether a directory holds anything besides "." and "..", hidden entries included.
bool has_entries(std::string_view directory) {
    std::string pattern(directory);
    support::add_trailing_backslash(pattern);
    dos::Search search;
    dos::DirEntry entry;
    const uint8_t mask = dos::A_READONLY | dos::A_HIDDEN | dos::A_SYSTEM | dos::A_DIRECTORY;
    for (int rc = dos::find_first(pattern + "*.*", mask, search, entry); rc == dos::OK;
         rc = dos::find_next(search, entry))
        if (entry.name != "." && entry.name != "..") return true;
    return false;
}

// The hard disks "everywhere" means: every drive from C: to the last one that answers
// the free-space question. Diskette drives are searched only when named.
std::vector<char> all_drives() {
    const int count = dos::select_drive(dos::get_current_drive());
    std::vector<char> drives;
    for (int d = 2; d < count && d < 26; ++d) {
        dos::DiskSpace space;
        if (dos::get_free_space(d + 1, space) == dos::OK) drives.push_back(static_cast<char>('A' + d));
    }
    return drives;
}

[[noreturn]] void start(const std::string& program, const std::string& tail) {
    dos::exec_replace(run.directory + program, tail);
    fail("Sorry, " + run.directory + program + " cannot be started.");
}

}  // namespace

int dos_main(int, char* argv[]) {
    // Disk errors never prompt here: a drive that is not ready simply fails the call,
    // and the executor then reports it in its own words.
    dos::set_critical_handler(support::critical_error_fail);
    support::find_own_directory(argv[0]);
    run.directory = support::own_directory();
    run.words = request_words();
    if (run.words.empty()) start("CMDLINE.EXE", "");

    std::string request;
    for (const std::string& w : run.words) request += (request.empty() ? "" : " ") + w;
    interpreter::record_request(run.directory, request);
    load_lexicon();

    interpreter::Context context;
    const dos::Date today = dos::get_date();
    context.today = std::chrono::year_month_day(std::chrono::year(today.year),
                                                std::chrono::month(today.month), std::chrono::day(today.day));
    context.current_drive = static_cast<char>('A' + dos::get_current_drive());
    context.full_path = full_path;
    context.is_directory = is_directory;
    context.all_drives = all_drives;
    context.has_entries = has_entries;

    const interpreter::Outcome outcome = interpreter::interpret(run.words, run.lexicon, context);
    if (outcome.help) {
        dos::write_string(interpreter::screen_rows(outcome.message));
        return 0;
    }
    if (!outcome.ok) fail(outcome.message);
    if (!outcome.note.empty()) dos::write_string(interpreter::screen_rows(outcome.note));
    start(outcome.program, outcome.tail);
}
