// A test-only DOS program that drives the support routines, one command per argument,
// so that the tests can see what each routine puts on the screen.
//
//   SUPPROBE.EXE x=filescan t=Delete~sit~s yn
//   SUPPROBE.EXE @C:\SCRIPT.TXT            (the same commands, one a line)
//
// Commands:
//   x=NAME        set_profile with an executor's profile (filescan, treedel, ..., reboot);
//                 yn, check= and report= then take the executor's own form where it has one
//   t=TEXT        write TEXT; "~n" is a line feed, "~r" a carriage return, "~s" a blank
//   c=N / a=N     set_foreground / set_attribute (decimal)
//   at=COL,ROW    set the cursor position
//   del clear silent flush save hide restore
//   yn ynq ynaq rq  the prompts; the answer is written as "=X" in attribute 7
//   key           read_key; writes "<code>"
//   roles         one "#" per colour role in its colour ("-" for a missing role)
//   calls=N       N DOS calls (for keys typed during the work)
//   abort         offer_abort (filescan's totals report writes "TOTALS~n~r")
//   break         install on_ctrl_break;  crit / critfail   install a critical handler
//   walk=N        N steps of a walk: "step K" rows, a DOS call each, offer_abort when a
//                 key is waiting (as filescan's walk does)
//   check=PATH    check_path; writes "PATH|STATUS|CURRENT-DRIVE"
//   report=N,PATH report_path_status / print=N,PATH print_path_status
//   drives=ARG    parse_drive_list; writes the numbers separated by blanks
//   num=N         format_number (on its own row)
//   own           find_own_directory(argv[0]); writes the directory
//   add=P strip=P add_trailing_backslash / strip_trailing_backslash; writes the result
//   open=PATH     opens a file for reading; writes "open=ERROR"
//   mode / setmode=N   writes / sets the disk-error mode
//   hook          finish hook that writes "HOOK~n~r"
//   finish=N / reset   finish / reset_screen (then "returned")
// Without a finish the program ends with the last prompt answer (or 0).
#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "interface/crt/crt.h"
#include "interface/dos/dos.h"
#include "libraries/support/colour_roles.h"
#include "libraries/support/console.h"
#include "libraries/support/cursor.h"
#include "libraries/support/disk_errors.h"
#include "libraries/support/finish.h"
#include "libraries/support/numbers.h"
#include "libraries/support/paths.h"
#include "libraries/support/prompts.h"
#include "programs/datecalc/profile.h"
#include "programs/dirsum/profile.h"
#include "programs/diskfree/profile.h"
#include "programs/filescan/profile.h"
#include "programs/fmtdisk/profile.h"
#include "programs/gotodir/profile.h"
#include "programs/make_directory/profile.h"
#include "programs/reboot/profile.h"
#include "programs/renamer/profile.h"
#include "programs/sysinfo/profile.h"
#include "programs/treedel/profile.h"

using namespace support;

namespace {

// An executor: its profile and its own forms of the shared routines (nullptr: the shared
// one).
struct Executor {
    std::string_view name;
    const Profile* profile;
    int (*yes_no)() = nullptr;
    PathStatus (*check)(std::string& path) = nullptr;
    void (*report)(int status, std::string_view path) = nullptr;
};

struct Probe {
    int last_answer = 0;
    Executor executor{"", nullptr};
} probe;

std::string unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '~' && i + 1 < text.size()) {
            const char next = text[++i];
            out += next == 'n' ? '\n' : next == 'r' ? '\r' : next == 's' ? ' ' : next;
        } else {
            out += text[i];
        }
    }
    return out;
}

const Executor* executor_named(std::string_view name) {
    static const Executor executors[] = {
        {"FILESCAN", &filescan::kProfile, nullptr, filescan::check_path},
        {"TREEDEL", &treedel::kProfile},
        {"RENAMER", &renamer::kProfile},
        {"GOTODIR", &gotodir::kProfile},
        {"DIRSUM", &dirsum::kProfile},
        {"KIPMAR", &make_directory::kProfile, make_directory::ask_yes_no, nullptr,
         make_directory::report_path_status},
        {"FMTDISK", &fmtdisk::kProfile, fmtdisk::ask_yes_no},
        {"DISKFREE", &diskfree::kProfile},
        {"DATECALC", &datecalc::kProfile},
        {"SYSINFO", &sysinfo::kProfile},
        {"REBOOT", &reboot::kProfile, reboot::ask_yes_no},
    };
    for (const Executor& e : executors)
        if (e.name == name) return &e;
    return nullptr;
}

// Writes a result in attribute 7 without disturbing the current attribute.
void note(std::string_view text) {
    const int saved = current_attribute();
    set_attribute(7);
    write(text);
    set_attribute(saved);
}

void answer(int letter) {
    probe.last_answer = letter;
    note(std::string("=") + static_cast<char>(letter));
}

void totals_report() {
    note("TOTALS\n\r");
    finish(0);
}

void finish_hook() { note("HOOK\n\r"); }

int number(std::string_view text) { return std::atoi(std::string(text).c_str()); }

void run(std::string_view command) {
    const std::size_t eq = command.find('=');
    std::string name(command.substr(0, eq));
    for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    const std::string_view value = eq == std::string_view::npos ? "" : command.substr(eq + 1);

    if (name == "X") {
        std::string upper(value);
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (const Executor* which = executor_named(upper)) {
            probe.executor = *which;
            set_profile(*which->profile);
        }
    } else if (name == "T") {
        write(unescape(value));
    } else if (name == "ROLES") {
        // One cell per role in table order: "#" in the role's colour, "-" (attribute 7)
        // for a role the executor lacks.
        const ColourRoles& roles = colour_roles();
        for (const auto& role :
             {roles.colour_error, roles.colour_key, roles.colour_name, roles.colour_item, roles.colour_number,
              roles.colour_status, roles.colour_heading, roles.colour_text}) {
            if (role) {
                print_in(*role, "#");
            } else {
                note("-");
            }
        }
        note("\n\r");
    } else if (name == "CALLS") {
        for (int i = 0; i < number(value); ++i) {
            int major = 0, minor = 0;
            dos::get_version(major, minor);
        }
    } else if (name == "C") {
        set_foreground(number(value));
    } else if (name == "A") {
        set_attribute(number(value));
    } else if (name == "AT") {
        const std::size_t comma = value.find(',');
        set_cursor_position(number(value.substr(0, comma)), number(value.substr(comma + 1)));
    } else if (name == "DEL") {
        delete_line();
    } else if (name == "CLEAR") {
        clear_status_line();
    } else if (name == "SILENT") {
        set_status_line_silent(true);
    } else if (name == "FLUSH") {
        flush_keyboard();
    } else if (name == "SAVE") {
        save_cursor_shape();
    } else if (name == "HIDE") {
        hide_cursor();
    } else if (name == "RESTORE") {
        restore_cursor();
    } else if (name == "YN") {
        answer(probe.executor.yes_no ? probe.executor.yes_no() : ask_yes_no());
    } else if (name == "YNQ") {
        answer(ask_yes_no_quit());
    } else if (name == "YNAQ") {
        answer(ask_yes_no_all_quit());
    } else if (name == "RQ") {
        answer(ask_retry_quit());
    } else if (name == "KEY") {
        note("<" + std::to_string(read_key()) + ">");
    } else if (name == "ABORT") {
        set_abort_report(totals_report);
        offer_abort();
    } else if (name == "BREAK") {
        set_abort_report(totals_report);
        dos::set_break_handler(on_ctrl_break);
    } else if (name == "CRIT") {
        dos::set_critical_handler(critical_error_prompt);
    } else if (name == "CRITFAIL") {
        dos::set_critical_handler(critical_error_fail);
    } else if (name == "WALK") {
        const int steps = number(value);
        for (int i = 1; i <= steps; ++i) {
            int major = 0, minor = 0;
            dos::get_version(major, minor);
            if (key_waiting()) offer_abort();
            note("step " + std::to_string(i) + "\n\r");
        }
    } else if (name == "CHECK") {
        std::string path(value);
        const PathStatus status = probe.executor.check ? probe.executor.check(path) : check_path(path);
        note(path + "|" + std::to_string(status) + "|" + static_cast<char>('A' + dos::get_current_drive()) +
             "\n\r");
    } else if (name == "REPORT" || name == "PRINT") {
        const std::size_t comma = value.find(',');
        if (name == "PRINT")
            print_path_status(number(value.substr(0, comma)), value.substr(comma + 1));
        else if (probe.executor.report)
            probe.executor.report(number(value.substr(0, comma)), value.substr(comma + 1));
        else
            report_path_status(number(value.substr(0, comma)), value.substr(comma + 1));
    } else if (name == "DRIVES") {
        std::string text;
        for (int d : parse_drive_list(value)) text += (text.empty() ? "" : " ") + std::to_string(d);
        note("[" + text + "]\n\r");
    } else if (name == "NUM") {
        note(format_number(static_cast<int32_t>(std::strtoll(std::string(value).c_str(), nullptr, 10))) +
             "\n\r");
    } else if (name == "OWN") {
        find_own_directory(dos::program_path());
        note(own_directory() + "\n\r");
    } else if (name == "ADD" || name == "STRIP") {
        std::string path(value);
        if (name == "ADD")
            add_trailing_backslash(path);
        else
            strip_trailing_backslash(path);
        note("<" + path + ">\n\r");
    } else if (name == "OPEN") {
        int handle = -1;
        const int error = dos::open(value, dos::O_READ, handle);
        if (error == dos::OK) dos::close(handle);
        note("open=" + std::to_string(error) + "\n\r");
    } else if (name == "MODE") {
        note("mode=" + std::to_string(disk_error_mode) + "\n\r");
    } else if (name == "SETMODE") {
        disk_error_mode = static_cast<DiskErrorMode>(number(value));
    } else if (name == "HOOK") {
        set_finish_hook(finish_hook);
    } else if (name == "FINISH") {
        finish(number(value));
    } else if (name == "RESET") {
        reset_screen();
        note("returned\n\r");
    } else {
        note("?" + std::string(command) + "\n\r");
    }
}

}  // namespace

int dos_main(int argc, char* argv[]) {
    // "@FILE" reads the commands from a DOS text file, one a line: a command tail holds
    // only 126 characters.
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] != '@') {
            run(argv[i]);
            continue;
        }
        std::vector<std::string> commands;
        crt::TextFile script;
        if (script.open_read(argv[i] + 1) != dos::OK) {
            note("cannot read the script\n\r");
            return 1;
        }
        std::string line;
        while (script.read_line(line)) commands.push_back(line);
        script.close();
        for (const std::string& command : commands) run(command);
    }
    return probe.last_answer;
}
