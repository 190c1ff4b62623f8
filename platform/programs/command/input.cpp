// The prompt's line editor and the interpreter's Ctrl-Break and critical-error
// handlers. The line editor reads BIOS keys itself so that Ctrl-Break or Ctrl-C cancel
// the line (DOS shows "^C") instead of ending the interpreter.
#include "platform/bios/bios.h"
#include "platform/dos/dos.h"
#include "platform/machine/state.h"
#include "platform/programs/command/shell.h"

namespace command {
namespace {

constexpr uint8_t kScanF3 = 0x3D;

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
    static constexpr const char* kTexts[16] = {
        "Write protect error", "Invalid unit", "Not ready", "Invalid device request",
        "Data error", "Invalid device request parameters", "Seek error", "Invalid media type",
        "Sector not found", "Printer out of paper error", "Write fault error", "Read fault error",
        "General failure", "Sharing violation", "Lock violation", "Invalid disk change"};
    std::string msg = "\r\n";
    msg += e.code >= 0 && e.code < 16 ? kTexts[e.code] : "General failure";
    msg += e.writing ? " writing " : " reading ";
    if (e.disk && e.drive >= 0) {
        msg += "drive ";
        msg += static_cast<char>('A' + e.drive);
    } else {
        msg += "device";
    }
    msg += "\r\nAbort, Retry, Fail?";
    put(msg);
    while (true) {
        uint16_t key = bios::read_key();
        char c = static_cast<char>(key & 0xFF);
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        if (c != 'A' && c != 'R' && c != 'F') continue;
        bios::teletype(static_cast<uint8_t>(c));
        put("\r\n");
        if (c == 'R') return dos::CRIT_RETRY;
        if (c == 'A') shell().cancelled = true;
        return dos::CRIT_FAIL;
    }
}

void echo_text(std::string_view s) { print(s); }

}  // namespace

void install_handlers() {
    dos::set_break_handler(on_break);
    dos::set_critical_handler(on_critical);
}

std::optional<std::string> read_command_line(int max) {
    std::string line;
    const std::string& previous = shell().previous_line;
    while (true) {
        uint16_t key = bios::read_key();
        uint8_t ascii = key & 0xFF, scan = key >> 8;
        machine::State* state = machine::current_state();
        bool pending = state && state->break_pending;
        if (key == 0x0000 || ascii == 0x03 || pending) {
            // The break is handled here; DOS must not see it again. Keys typed before
            // it are given up with the line, as DOS flushes the keyboard on ^C.
            if (state) state->break_pending = 0;
            if (key != 0x0000) {
                uint16_t k = 0;
                while (bios::key_available(&k))
                    if (bios::read_key() == 0x0000) break;
            }
            echo_text("^C\r\n");
            return std::nullopt;
        }
        if (ascii == '\r') {
            echo_text("\r\n");
            return line;
        }
        if (ascii == 0x08) {
            if (!line.empty()) {
                line.pop_back();
                echo_text("\b \b");
            }
            continue;
        }
        if (ascii == 0x1B) {
            // DOS starts the line again below, marking the abandoned one with "\".
            echo_text("\\\r\n");
            line.clear();
            continue;
        }
        if (ascii == 0x00 || ascii == 0xE0) {
            if (scan == kScanF3 && previous.size() > line.size()) {
                std::string rest = previous.substr(line.size());
                if (static_cast<int>(line.size() + rest.size()) > max) rest.resize(static_cast<size_t>(max) - line.size());
                line += rest;
                echo_text(rest);
            }
            continue;
        }
        if (ascii < 0x20 && ascii != 0x09) continue;
        if (static_cast<int>(line.size()) >= max) {
            bios::beep();
            continue;
        }
        line += static_cast<char>(ascii);
        echo_text(std::string_view(reinterpret_cast<const char*>(&ascii), 1));
    }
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
