// Buffered line input (INT 21h/0Ah) and the line that a read of the CON device takes:
// the machine's one line editor. DOS's editing keys work on the line being typed and on
// a template, the line typed before:
//
//   F1, Right     copies the template's next character
//   F2 X          copies the template up to its next X
//   F3            copies the rest of the template
//   F4 X          skips the template up to its next X
//   Del           skips one character of the template
//   Ins           typed characters go in before the template's next one (again: over it)
//   F5            makes the line typed so far the template ("@" and a new line)
//   F6            ^Z
//   Backspace, Left   takes the last character back
//   Esc           starts the line again ("\" and a new line)
//   Enter         ends the line; echoed as CR alone
//
// Ctrl-Break and Ctrl-C go through DOS's break handling: the line is given up with the
// keys waiting in the buffer (those ahead of the break's 0000h word; all of them after a
// Ctrl-C), DOS echoes "^C" and a line end and asks the program's handler.
// When it lets the program go on, the line starts again on the new row, or, for a
// caller that asks for it (a command interpreter's prompt), the input ends there.
#include <optional>
#include <vector>

#include "interface/bios/bios.h"
#include "virtual_pc/dos/internal.h"

namespace dos::detail {

namespace {

constexpr uint8_t kScanF1 = 0x3B, kScanF2 = 0x3C, kScanF3 = 0x3D, kScanF4 = 0x3E, kScanF5 = 0x3F,
                  kScanF6 = 0x40, kScanLeft = 0x4B, kScanRight = 0x4D, kScanIns = 0x52, kScanDel = 0x53;
constexpr char kCtrlZ = 0x1A;

// 0Ah echoes through standard output, so a recording of the run holds what was typed
// at it (and the "^C" of a break noticed there); the CON device echoes on the screen only.
bool echo_to_stdout = false;

void echo(std::string_view s) {
    console_out(s.data(), s.size());
    if (echo_to_stdout) record_output(STDOUT, s.data(), s.size());
}

// The keys waiting when a break is noticed go with the line: the buffer up to the
// break's 0000h word, or all of it when there is none (a Ctrl-C, or the word was read).
void drop_keys_before_break() {
    uint16_t k = 0;
    while (bios::key_available(&k)) {
        bios::read_key();
        if (k == 0x0000) return;
    }
}

// The next key word, or nothing when a break was noticed and the handler let the
// program go on. Inside the program's critical-error or Ctrl-Break handler DOS takes no
// notice of a break: it is dropped and the input waits on; Ctrl-C is then a key.
std::optional<uint16_t> line_key() {
    const bool notice = !in_handler();
    while (true) {
        machine::State& s = state();
        if (notice && s.break_pending) {
            drop_keys_before_break();
            dos::check_break();
            return std::nullopt;
        }
        const uint16_t k = bios::read_key();
        if (k == 0x0000) {
            if (!notice) {
                drop_break();
                continue;
            }
            s.break_pending = 1;
            dos::check_break();
            return std::nullopt;
        }
        if (notice && (k & 0xFF) == 0x03) {
            drop_keys_before_break();
            s.break_pending = 1;
            dos::check_break();
            return std::nullopt;
        }
        return k;
    }
}

// One typed character: how many columns its echo took, and whether it used up a
// character of the template (in insert mode it does not).
struct Typed {
    int width = 1;
    bool took_template = false;
};

struct Editor {
    int max = 0;
    std::string tmpl;
    std::string line;
    std::vector<Typed> typed;
    size_t pos = 0;  // the template's next character
    bool insert = false;

    void restart() {
        line.clear();
        typed.clear();
        pos = 0;
        insert = false;
    }

    // Adds one character and echoes it (a control character as ^ and its letter).
    // Beeps, and adds nothing, when the line is full.
    bool add(char c, bool from_template) {
        if (static_cast<int>(line.size()) >= max) {
            bios::beep();
            return false;
        }
        int row = 0, before = 0, after = 0;
        bios::get_cursor(row, before);
        if (c == kCtrlZ)
            echo("^Z");
        else
            echo(std::string_view(&c, 1));
        int row_after = 0;
        bios::get_cursor(row_after, after);
        Typed t;
        t.width = row_after == row && after > before ? after - before : 1;
        t.took_template = from_template || !insert;
        if (t.took_template && pos < tmpl.size()) ++pos;
        line += c;
        typed.push_back(t);
        return true;
    }

    void copy_template(size_t count) {
        while (count-- > 0 && pos < tmpl.size())
            if (!add(tmpl[pos], true)) return;
    }

    // The template's next `c` after its next character, or npos.
    size_t find_in_template(char c) const {
        return pos + 1 < tmpl.size() ? tmpl.find(c, pos + 1) : std::string::npos;
    }

    void back() {
        if (line.empty()) return;
        for (int i = 0; i < typed.back().width; ++i) echo("\b \b");
        if (typed.back().took_template && pos > 0) --pos;
        line.pop_back();
        typed.pop_back();
    }
};

// F2 and F4 take the character that follows them; an extended key or a break there
// ends the command. Nothing when the break was noticed.
std::optional<std::optional<char>> argument_key() {
    std::optional<uint16_t> k = line_key();
    if (!k) return std::nullopt;
    const uint8_t ascii = *k & 0xFF;
    if (ascii == 0 || (ascii == 0xE0 && (*k >> 8) != 0)) return std::optional<char>();
    return std::optional<char>(static_cast<char>(ascii));
}

// Runs the editor until Enter (true, the line in `line`) or a break that ends the input
// (false).
bool edit(Editor& e, bool end_at_break) {
    if (e.max <= 0) return true;
    while (true) {
        std::optional<uint16_t> k = line_key();
        if (!k) {
            if (end_at_break) return false;
            e.restart();
            continue;
        }
        const uint8_t ascii = *k & 0xFF, scan = *k >> 8;
        if (ascii == 0 || (ascii == 0xE0 && scan != 0)) {
            switch (scan) {
                case kScanF1:
                case kScanRight: e.copy_template(1); break;
                case kScanF3: e.copy_template(e.tmpl.size()); break;
                case kScanF2:
                case kScanF4: {
                    std::optional<std::optional<char>> arg = argument_key();
                    if (!arg) {
                        if (end_at_break) return false;
                        e.restart();
                        break;
                    }
                    if (!*arg) break;
                    const size_t at = e.find_in_template(**arg);
                    if (at == std::string::npos) break;
                    if (scan == kScanF2)
                        e.copy_template(at - e.pos);
                    else
                        e.pos = at;
                    break;
                }
                case kScanDel:
                    if (e.pos < e.tmpl.size()) ++e.pos;
                    break;
                case kScanIns: e.insert = !e.insert; break;
                case kScanF5:
                    echo("@\r\n");
                    e.tmpl = e.line;
                    e.restart();
                    break;
                case kScanF6: e.add(kCtrlZ, false); break;
                case kScanLeft: e.back(); break;
                default: break;  // other extended keys do nothing here
            }
            continue;
        }
        if (ascii == '\r') {
            echo("\r");
            return true;
        }
        if (ascii == 0x08) {
            e.back();
            continue;
        }
        if (ascii == 0x1B) {
            echo("\\\r\n");
            e.restart();
            continue;
        }
        if (ascii < 0x20 && ascii != '\t' && ascii != kCtrlZ) continue;
        e.add(static_cast<char>(ascii), false);
    }
}

// Restores the echo's way out when the input ends, however it ends.
struct EchoTo {
    explicit EchoTo(bool to_stdout) : previous(echo_to_stdout) { echo_to_stdout = to_stdout; }
    ~EchoTo() { echo_to_stdout = previous; }
    EchoTo(const EchoTo&) = delete;
    EchoTo& operator=(const EchoTo&) = delete;
    bool previous;
};

}  // namespace

std::string line_input(int max) {
    Editor e;
    e.max = max;
    edit(e, false);
    return e.line;
}

void break_echo() { echo("^C\r\n"); }

}  // namespace dos::detail

namespace dos {

bool read_line(LineBuffer& buffer) {
    // A break pending at the call is noticed by the editor, so that it ends or starts
    // the line like one typed during it.
    detail::ServiceEntry entry(false);
    detail::EchoTo to(true);
    detail::Editor e;
    e.max = buffer.max;
    e.tmpl = buffer.text;
    if (!detail::edit(e, buffer.end_at_break)) return false;
    buffer.text = std::move(e.line);
    return true;
}

}  // namespace dos
