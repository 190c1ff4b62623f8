// RUNCASE.EXE: runs one case of the DOSBox tests (testing/dosbox) on a real DOS and
// writes what a user would see afterwards.
//
//   RUNCASE [/7] [/Bn] OUTFILE YYYYMMDDHHMMSS KEYS PROGRAM [TAIL]
//
// It sets video mode 3, or 7 (monochrome) after /7 (a blank screen, the cursor at the
// top left), sets DOS's date and time, runs PROGRAM with the rest of its own command tail
// as the program's tail, typing KEYS (key words in hex, separated by commas; "-" for
// none; "@FILE" for the words written in FILE, when they do not fit the command tail; at
// most 64; the word 0 is a Ctrl-Break) one at a time when the program waits for a key
// with the buffer empty (key_script.S); after /Bn it types a Ctrl-Break at the program's
// nth INT 21h call after its start-up (the runtime's start makes four: 4Ah and the three
// vectors). It writes
// OUTFILE: "EXIT n" (or "WAIT 0" when the program waited for a key after the last one,
// or "START e" when DOS could not start it, e its error), "CURSOR row column visible"
// (rows and columns from 1), "XMS before after" (the extended memory free before and
// after the run, in KB; -1 without an XMS driver), each with CR LF, then the 4000 bytes
// of the screen (character, attribute per cell).
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "interface/bios/bios.h"
#include "interface/dos/dos.h"
#include "real_dos/runtime/real_mode.h"

extern "C" {
extern uint32_t __case_old_int16;
extern uint16_t __case_keys[64];
extern uint16_t __case_count;
extern uint8_t __case_waiting;
extern char __case_int16[];
extern uint32_t __case_old_int21;
extern uint16_t __case_break_calls;
extern char __case_int21[];
extern uint16_t __rm_base_segment;
extern char __rm_int1b[];
}

namespace {

// The tail after `skip` blank-separated words, its leading blank kept.
std::string_view tail_after(std::string_view tail, int skip) {
    size_t at = 0;
    for (int i = 0; i < skip; ++i) {
        while (at < tail.size() && tail[at] == ' ') ++at;
        while (at < tail.size() && tail[at] != ' ') ++at;
    }
    return tail.substr(at);
}

void set_clock(std::string_view when) {
    if (when.size() != 14) return;
    auto number = [&](size_t at, size_t n) {
        int v = 0;
        for (size_t i = at; i < at + n; ++i) v = v * 10 + (when[i] - '0');
        return v;
    };
    real_dos::Regs r;
    r.eax = 0x2B00;
    r.ecx = static_cast<uint32_t>(number(0, 4));
    r.edx = static_cast<uint32_t>(number(4, 2) << 8 | number(6, 2));
    real_dos::interrupt(0x21, r);
    r = real_dos::Regs{};
    r.eax = 0x2D00;
    r.ecx = static_cast<uint32_t>(number(8, 2) << 8 | number(10, 2));
    r.edx = static_cast<uint32_t>(number(12, 2) << 8);
    real_dos::interrupt(0x21, r);
    // The BIOS tick count too (INT 1Ah/01h): DOSBox's DOS does not set its time, and
    // reads it from the ticks. Rounded up, so that the time read back is not a tick short.
    const uint32_t seconds = static_cast<uint32_t>(number(8, 2) * 3600 + number(10, 2) * 60 + number(12, 2));
    const uint32_t ticks =
        static_cast<uint32_t>((static_cast<uint64_t>(seconds) * 1193180u + 65535u) / 65536u);
    r = real_dos::Regs{};
    r.eax = 0x0100;
    r.ecx = ticks >> 16;
    r.edx = ticks & 0xFFFF;
    real_dos::interrupt(0x1A, r);
}

// The key words of "@FILE": the file's text, as it would stand on the command line.
std::string keys_from_file(std::string_view path) {
    std::string text;
    int handle;
    if (dos::open(path, 0, handle)) return text;
    char buffer[256];
    uint32_t done = 0;
    while (dos::read(handle, buffer, sizeof buffer, done) == 0 && done > 0) text.append(buffer, done);
    dos::close(handle);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

void script_keys(std::string_view keys) {
    if (keys == "-") return;
    if (!keys.empty() && keys[0] == '@') {
        const std::string text = keys_from_file(keys.substr(1));
        if (!text.empty() && text[0] != '@') script_keys(text);
        return;
    }
    uint16_t word = 0;
    int digits = 0;
    for (size_t i = 0; i <= keys.size(); ++i) {
        const char c = i < keys.size() ? keys[i] : ',';
        if (c == ',') {
            if (digits && __case_count < 64) __case_keys[__case_count++] = word;
            word = 0;
            digits = 0;
            continue;
        }
        const int v = c >= '0' && c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
        word = static_cast<uint16_t>(word << 4 | (v & 15));
        ++digits;
    }
}

// The extended memory the XMS driver has free, in KB (INT 2Fh/4310h, function 08h), or
// -1 without a driver.
int xms_free_kb() {
    real_dos::Regs r;
    r.eax = 0x4300;
    real_dos::interrupt(0x2F, r);
    if (r.al() != 0x80) return -1;
    r = real_dos::Regs{};
    r.eax = 0x4310;
    real_dos::interrupt(0x2F, r);
    const uint16_t segment = r.es, offset = r.bx();
    r = real_dos::Regs{};
    r.eax = 0x0800;
    real_dos::far_call(segment, offset, r);
    return r.dx();
}

}  // namespace

int dos_main(int argc, char* argv[]) {
    const bool mono = argc > 1 && std::string_view(argv[1]) == "/7";
    if (mono) {
        --argc;
        ++argv;
    }
    int break_call = 0;
    if (argc > 1 && std::string_view(argv[1]).substr(0, 2) == "/B") {
        for (const char* digit = argv[1] + 2; *digit >= '0' && *digit <= '9'; ++digit)
            break_call = break_call * 10 + (*digit - '0');
        --argc;
        ++argv;
    }
    if (argc < 5) {
        dos::write_string("usage: RUNCASE [/7] [/Bn] OUTFILE YYYYMMDDHHMMSS KEYS PROGRAM [TAIL]\r\n");
        return 1;
    }
    real_dos::Regs r;
    r.eax = mono ? 0x0007 : 0x0003;
    real_dos::interrupt(0x10, r);
    set_clock(argv[2]);
    bios::flush_keys();
    script_keys(argv[3]);
    __case_old_int16 = real_dos::get_vector(0x16);
    real_dos::set_vector(0x16, __rm_base_segment,
                         static_cast<uint16_t>(reinterpret_cast<uint32_t>(__case_int16)));
    int exit_code = 0;
    const int xms_before = xms_free_kb();
    if (break_call > 0) {
        // Counted from RUNCASE's own exec call, which the hook sees too.
        __case_break_calls = static_cast<uint16_t>(1 + 4 + break_call);
        __case_old_int21 = real_dos::get_vector(0x21);
        real_dos::set_vector(0x21, __rm_base_segment,
                             static_cast<uint16_t>(reinterpret_cast<uint32_t>(__case_int21)));
    }
    const int options = (mono ? 1 : 0) + (break_call > 0 ? 1 : 0);
    const int rc = dos::exec(argv[4], tail_after(dos::command_tail(), 4 + options), exit_code);
    if (break_call > 0) {
        __case_break_calls = 0;
        real_dos::set_vector(0x21, static_cast<uint16_t>(__case_old_int21 >> 16),
                             static_cast<uint16_t>(__case_old_int21));
    }
    real_dos::set_vector(0x16, static_cast<uint16_t>(__case_old_int16 >> 16),
                         static_cast<uint16_t>(__case_old_int16));
    // A program ended at a key wait could not put its own Ctrl-Break vector back.
    real_dos::set_vector(0x1B, __rm_base_segment,
                         static_cast<uint16_t>(reinterpret_cast<uint32_t>(__rm_int1b)));
    const int xms_after = xms_free_kb();
    int row, col;
    bios::get_cursor(row, col);
    char head[96];
    const char* how = rc ? "START" : (__case_waiting ? "WAIT" : "EXIT");
    const int n = std::snprintf(head, sizeof head, "%s %d\r\nCURSOR %d %d %d\r\nXMS %d %d\r\n", how,
                                rc ? rc : (__case_waiting ? 0 : exit_code), row + 1, col + 1,
                                bios::cursor_visible() ? 1 : 0, xms_before, xms_after);
    // The screen first, before the file's own writes could reach it.
    std::vector<uint8_t> screen(bios::video_memory(), bios::video_memory() + 2 * bios::kRows * bios::kCols);
    int handle;
    if (dos::create(argv[1], 0, handle)) return 2;
    uint32_t done;
    dos::write(handle, head, static_cast<uint32_t>(n), done);
    dos::write(handle, screen.data(), static_cast<uint32_t>(screen.size()), done);
    dos::close(handle);
    return 0;
}
