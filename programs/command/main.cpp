// COMMAND.COM: the command interpreter.
//
//   COMMAND.COM /C command     runs one command line and ends with its exit code
//   COMMAND.COM /P             the permanent interpreter of a boot: runs AUTOEXEC.BAT
//                              from the root of its own drive, then prompts
//   COMMAND.COM                prompts until EXIT
#include "interface/crt/crt.h"
#include "interface/dos/dos.h"
#include "programs/command/shell.h"

namespace {

struct Options {
    bool permanent = false;
    bool have_command = false;
    std::string command;
};

// The switches come from the raw command tail, so that the text after /C reaches the
// command exactly as typed.
Options parse_tail(const std::string& tail) {
    Options o;
    size_t i = 0;
    while (i < tail.size()) {
        if (command::is_delimiter(tail[i])) {
            ++i;
            continue;
        }
        if (tail[i] == '/' && i + 1 < tail.size()) {
            char sw = static_cast<char>(tail[i + 1] & ~0x20);
            if (sw == 'C') {
                o.have_command = true;
                o.command = command::trim(std::string_view(tail).substr(i + 2));
                return o;
            }
            if (sw == 'P') o.permanent = true;
        }
        // Anything else (a directory for COMSPEC, /E:size) is skipped.
        while (i < tail.size() && !command::is_delimiter(tail[i])) ++i;
    }
    return o;
}

// A rewrite of AUTOEXEC.BAT that a crash cut off between its last two renames leaves
// the start-up file missing and the complete new one as AUTOEXEC.BA$: the boot gives it
// its name before running it.
void finish_interrupted_rewrite(const std::string& autoexec) {
    const std::string waiting = autoexec.substr(0, autoexec.size() - 4) + ".BA$";
    uint8_t attr = 0;
    if (dos::get_attributes(autoexec, attr) == dos::E_FILE_NOT_FOUND &&
        dos::get_attributes(waiting, attr) == dos::OK)
        dos::rename(waiting, autoexec);
}

void interactive_loop() {
    command::Shell& sh = command::shell();
    while (!sh.exit_requested) {
        if (sh.echo) command::show_prompt();
        std::optional<std::string> line = command::read_command_line(127);
        if (!line) continue;
        sh.cancelled = false;
        if (!command::trim(*line).empty()) sh.previous_line = *line;
        command::execute_line(*line, false);
    }
}

}  // namespace

int dos_main(int, char*[]) {
    command::install_handlers();
    Options o = parse_tail(dos::command_tail());
    command::Shell& sh = command::shell();
    if (o.have_command) {
        command::execute_line(o.command, false);
        return sh.last_code;
    }
    if (o.permanent) {
        const std::string& self = dos::program_path();
        std::string drive = self.size() >= 2 && self[1] == ':' ? self.substr(0, 2) : "C:";
        std::string autoexec = drive + "\\AUTOEXEC.BAT";
        finish_interrupted_rewrite(autoexec);
        uint8_t attr = 0;
        if (dos::get_attributes(autoexec, attr) == dos::OK && !(attr & dos::A_DIRECTORY)) {
            command::Batch b;
            b.path = autoexec;
            b.params.push_back(autoexec);
            command::run_batch(b);
        }
    }
    if (!sh.exit_requested) {
        sh.echo = true;
        interactive_loop();
    }
    return 0;
}
