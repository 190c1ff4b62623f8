// The prompt's line input and the interpreter's Ctrl-Break and critical-error handlers.
// The line is DOS's buffered input; a Ctrl-Break or Ctrl-C there cancels the line
// instead of ending the interpreter.
#include "interface/bios/bios.h"
#include "interface/dos/dos.h"
#include "programs/command/shell.h"

namespace command {
namespace {

// Ctrl-Break while a command works: the command stops at its next check, a batch file
// asks whether to go on, and the interpreter itself carries on.
bool on_break() {
    shell().cancelled = true;
    return true;
}

void put(std::string_view s) {
    for (char c : s) bios::teletype(static_cast<uint8_t>(c));
}

// DOS's own question, with Abort taken as Fail so that the interpreter stays: the
// command gets its error and the rest of it is given up.
int on_critical(const dos::CriticalError& e) {
    std::string msg = "\r\n" + dos::critical_error_line(e);
    msg += "\r\nAbort, Retry, Fail?";
    put(msg);
    while (true) {
        // Read through DOS, which drops a break at a handler's question (the BIOS would
        // hand its 0000h word back at every read while the break stays pending).
        char c = static_cast<char>(dos::read_char_noecho(false));
        if (c == 0) {
            dos::read_char_noecho(false);  // an extended key is no answer
            continue;
        }
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        if (c != 'A' && c != 'R' && c != 'F') continue;
        bios::teletype(static_cast<uint8_t>(c));
        put("\r\n");
        if (c == 'R') return dos::CRIT_RETRY;
        if (c == 'A') shell().cancelled = true;
        return dos::CRIT_FAIL;
    }
}

}  // namespace

void install_handlers() {
    dos::set_break_handler(on_break);
    dos::set_critical_handler(on_critical);
}

// DOS's buffered input with the previous command line as its template (F1, F3, ...).
// A Ctrl-Break or Ctrl-C there gives the line up: DOS has shown "^C" and a line end,
// and the break handler's mark is taken back, since the break ends the line only and
// not the command (DEL's question) or batch file around it.
std::optional<std::string> read_command_line(int max) {
    Shell& sh = shell();
    dos::LineBuffer buffer;
    buffer.max = max;
    buffer.text = sh.previous_line;
    buffer.end_at_break = true;
    const bool cancelled = sh.cancelled;
    if (!dos::read_line(buffer)) {
        sh.cancelled = cancelled;
        return std::nullopt;
    }
    print("\n");  // DOS echoed the Enter as CR alone
    return buffer.text;
}

std::optional<std::string> read_answer(int max) {
    dos::LineBuffer buffer;
    buffer.max = max;
    buffer.end_at_break = true;
    if (!dos::read_line(buffer)) return std::nullopt;
    print("\n");
    return buffer.text;
}

std::optional<uint8_t> read_key() {
    uint8_t c = dos::read_char_noecho(false);
    bool is_break = c == 0x03;
    if (c == 0) is_break = dos::read_char_noecho(false) == 0;  // the break's 0000h word
    if (!is_break) return c;
    print("^C");
    shell().cancelled = true;
    return std::nullopt;
}

void wait_for_key() {
    print("Press any key to continue . . .");
    read_key();
    println();
}

bool ask_terminate_batch() {
    while (true) {
        print("Terminate batch job (Y/N)? ");
        uint8_t c = dos::read_char_noecho(false);
        if (c == 0) {
            dos::read_char_noecho(false);
            continue;
        }
        c = static_cast<uint8_t>(c & ~0x20);
        if (c == 'Y' || c == 'N') {
            std::string answer(1, static_cast<char>(c));
            println(answer);
            shell().cancelled = false;
            return c == 'Y';
        }
        println();
    }
}

}  // namespace command
