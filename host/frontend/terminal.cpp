// ncurses rendering of the PC screen and key input.
#include "host/frontend/terminal.h"

// The BIOS header comes before curses.h, whose macros would otherwise rename its
// functions.
#include "interface/bios/bios.h"

#include <curses.h>
#include <langinfo.h>
#include <term.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>

#include "host/frontend/colours.h"
#include "host/frontend/glyph.h"

namespace frontend {
namespace {

constexpr int kRows = 25, kCols = 80;
constexpr size_t kMaxPending = 256;  // keys held back while the BIOS buffer is full

volatile std::sig_atomic_t g_hangup = 0;
void on_hangup(int) { g_hangup = 1; }

struct sigaction g_old_hup, g_old_term, g_old_int;

// Key codes of our own for the Ctrl combinations a terminal description may lack;
// above every code ncurses uses.
constexpr int kOwnCodeBase = 0x2000;

// The code ncurses gives the key a terminal sends as `sequence`, taught to ncurses as
// `own_code` when the terminal description does not name it.
int sequence_code(const char* sequence, int own_code) {
    int code = key_defined(sequence);
    if (code > 0) return code;
    if (define_key(sequence, own_code) == OK) return own_code;
    return 0;
}

// A capability string of the terminal description, or null.
const char* capability(const char* name) {
    char* s = tigetstr(const_cast<char*>(name));
    return s == nullptr || s == reinterpret_cast<char*>(-1) ? nullptr : s;
}

// The code ncurses gives a key: from the terminal description's extended capability
// when it has one, otherwise from the xterm sequence, which we teach ncurses if needed.
int extended_code(const char* name, const char* xterm_sequence, int own_code) {
    if (const char* s = capability(name)) {
        int code = key_defined(s);
        if (code > 0) return code;
    }
    return sequence_code(xterm_sequence, own_code);
}

// Whether the terminal sets its title from xterm's OSC sequence though its description
// does not say so (xterm's own does not).
bool xterm_like(const char* term) {
    if (term == nullptr) return false;
    for (const char* prefix : {"xterm", "rxvt", "screen", "tmux", "alacritty", "foot", "kitty", "vte",
                               "gnome", "konsole", "st-", "putty"})
        if (std::strncmp(term, prefix, std::strlen(prefix)) == 0) return true;
    return false;
}

void write_all(const std::string& text) {
    for (size_t done = 0; done < text.size();) {
        ssize_t n = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

// xterm's title stack: the title is saved before vpc first sets it and given back at the end.
constexpr const char* kSaveTitle = "\x1b[22;0t";
constexpr const char* kRestoreTitle = "\x1b[23;0t";

// ncurses colour number of a PC colour on a 16-colour terminal.
short curses_colour16(uint8_t pc) { return static_cast<short>(ansi_colour(pc) + (pc >= 8 ? 8 : 0)); }

}  // namespace

Terminal::~Terminal() { close(); }

bool Terminal::open(std::string& error) {
    if (open_) return true;
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
        error = "standard input and output are not a terminal";
        return false;
    }
    // Code page 437 glyphs need a UTF-8 character set.
    std::setlocale(LC_ALL, "");
    const char* codeset = nl_langinfo(CODESET);
    if (codeset == nullptr || std::strcmp(codeset, "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr) {
        const char* term = std::getenv("TERM");
        error = std::string("cannot use the terminal (TERM=") + (term ? term : "unset") + ")";
        return false;
    }
    screen_ = screen;
    open_ = true;
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    set_escdelay(25);
    colour_ = false;
    if (has_colors() && start_color() == OK) {
        if (COLORS >= 16 && COLOR_PAIRS >= 128) {
            colour_ = sixteen_ = true;
        } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
            colour_ = true;
            sixteen_ = false;
        }
    }
    if (colour_) {
        // Pair number bg * n + fg; pair 0 (black on black) is the terminal's default pair.
        assume_default_colors(COLOR_BLACK, COLOR_BLACK);
        int n = sixteen_ ? 16 : 8;
        for (int bg = 0; bg < 8; ++bg)
            for (int fg = 0; fg < n; ++fg) {
                int pair = bg * n + fg;
                if (pair == 0) continue;
                short f = sixteen_ ? curses_colour16(static_cast<uint8_t>(fg))
                                   : static_cast<short>(ansi_colour(static_cast<uint8_t>(fg)));
                init_pair(static_cast<short>(pair), f,
                          static_cast<short>(ansi_colour(static_cast<uint8_t>(bg))));
            }
    }
    codes_.ctrl_home = extended_code("kHOM5", "\x1b[1;5H", kOwnCodeBase + 0);
    codes_.ctrl_end = extended_code("kEND5", "\x1b[1;5F", kOwnCodeBase + 1);
    codes_.ctrl_pgup = extended_code("kPRV5", "\x1b[5;5~", kOwnCodeBase + 2);
    codes_.ctrl_pgdn = extended_code("kNXT5", "\x1b[6;5~", kOwnCodeBase + 3);
    codes_.ctrl_left = extended_code("kLFT5", "\x1b[1;5D", kOwnCodeBase + 4);
    codes_.ctrl_right = extended_code("kRIT5", "\x1b[1;5C", kOwnCodeBase + 5);
    codes_.ctrl_up = extended_code("kUP5", "\x1b[1;5A", kOwnCodeBase + 6);
    codes_.ctrl_down = extended_code("kDN5", "\x1b[1;5B", kOwnCodeBase + 7);
    codes_.ctrl_del = extended_code("kDC5", "\x1b[3;5~", kOwnCodeBase + 8);
    codes_.ctrl_ins = extended_code("kIC5", "\x1b[2;5~", kOwnCodeBase + 9);
    // The front end's own keys, as xterm and rxvt send them.
    codes_.end_session[0] = sequence_code("\x1b[20;5~", kOwnCodeBase + 16);
    codes_.end_session[1] = sequence_code("\x1b[20^", kOwnCodeBase + 17);
    codes_.screenshot[0] = sequence_code("\x1b[15;5~", kOwnCodeBase + 18);
    codes_.screenshot[1] = sequence_code("\x1b[15^", kOwnCodeBase + 19);
    end_asked_ = false;
    screenshots_ = 0;

    // The title: through the description's status line when it is the title's OSC
    // sequence (tmux's), else through xterm's own where the terminal is of its kind.
    title_start_.clear();
    title_end_.clear();
    const char* tsl = capability("tsl");
    const char* fsl = capability("fsl");
    if (tigetflag(const_cast<char*>("hs")) > 0 && tsl != nullptr && fsl != nullptr &&
        std::strncmp(tsl, "\x1b]", 2) == 0) {
        title_start_ = tsl;
        title_end_ = fsl;
    } else if (xterm_like(std::getenv("TERM"))) {
        title_start_ = "\x1b]2;";
        title_end_ = "\x07";
    }
    title_changed_ = false;
    status_drawn_ = status_.empty();
    codes_.ctrl_f4 = extended_code("kf28", "\x1b[1;5S", kOwnCodeBase + 10);

    g_hangup = 0;
    struct sigaction sa {};
    sa.sa_handler = on_hangup;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGHUP, &sa, &g_old_hup);
    sigaction(SIGTERM, &sa, &g_old_term);
    sigaction(SIGINT, &sa, &g_old_int);
    force_ = true;
    return true;
}

void Terminal::close() {
    if (!open_) return;
    curs_set(1);
    endwin();
    if (title_changed_) write_all(kRestoreTitle);
    title_changed_ = false;
    delscreen(static_cast<SCREEN*>(screen_));
    screen_ = nullptr;
    open_ = false;
    sigaction(SIGHUP, &g_old_hup, nullptr);
    sigaction(SIGTERM, &g_old_term, nullptr);
    sigaction(SIGINT, &g_old_int, nullptr);
}

bool Terminal::hung_up() const { return g_hangup != 0; }

bool Terminal::take_diskette_key() {
    const bool pressed = diskette_key_;
    diskette_key_ = false;
    return pressed;
}

int Terminal::take_screenshot_requests() {
    int n = screenshots_;
    screenshots_ = 0;
    return n;
}

void Terminal::show_status(const std::string& text) {
    // A control character (a path may hold one) would act on the terminal.
    std::string shown;
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) shown += c;
    status_ = shown;
    status_drawn_ = false;
    if (open_) set_title(shown);
}

void Terminal::set_title(const std::string& text) {
    if (title_start_.empty()) return;
    std::string out;
    if (!title_changed_) out += kSaveTitle;
    title_changed_ = true;
    out += title_start_ + text + title_end_;
    write_all(out);
}

void Terminal::draw_status() {
    status_drawn_ = true;
    if (LINES <= kRows) return;
    attrset(colour_ ? COLOR_PAIR(7) : A_NORMAL);
    mvaddnstr(kRows, 0, status_.c_str(), COLS);
    clrtoeol();
    attrset(A_NORMAL);
}

void Terminal::step(machine::State& state, int timeout_ms) {
    if (!open_) return;
    if (LINES < kRows || COLS < kCols)
        draw_too_small();
    else
        draw(state);
    pass_keys(timeout_ms);
}

void Terminal::draw_too_small() {
    if (!force_) return;
    force_ = false;
    erase();
    // Light grey on black, as the PC's own text (pair 0 is black on black here).
    attrset(colour_ ? COLOR_PAIR(7) : A_NORMAL);
    std::string text = "This terminal is " + std::to_string(COLS) + " x " + std::to_string(LINES) +
                       "; the PC screen needs 80 x 25. Make the window larger to go on, or press " +
                       kEndSessionKey + " to end the session.";
    int width = COLS > 0 ? COLS : 1;
    int row = 0;
    for (size_t i = 0; i < text.size() && row < LINES; i += static_cast<size_t>(width), ++row)
        mvaddnstr(row, 0, text.c_str() + i, width);
    curs_set(0);
    refresh();
}

void Terminal::draw(const machine::State& state) {
    uint32_t generation = state.video_generation.load();
    int row = state.bda[bios::bda::kCursorRow], col = state.bda[bios::bda::kCursorColumn];
    int shape = state.bda[bios::bda::kCursorStart] << 8 | state.bda[bios::bda::kCursorEnd];
    uint8_t mode = state.bda[bios::bda::kVideoMode];
    if (!force_ && generation == generation_ && row == cursor_row_ && col == cursor_col_ &&
        shape == cursor_shape_ && mode == mode_ && status_drawn_)
        return;
    if (force_) clearok(stdscr, TRUE);
    force_ = false;
    generation_ = generation;
    cursor_row_ = row;
    cursor_col_ = col;
    cursor_shape_ = shape;
    mode_ = mode;
    bool mono = mode == 7;

    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            const uint8_t* cell = state.video + (r * kCols + c) * 2;
            CellStyle s = cell_style(cell[1], mono);
            attr_t attrs = A_NORMAL;
            short pair = 0;
            if (s.blink) attrs |= A_BLINK;
            if (s.underline) attrs |= A_UNDERLINE;
            bool hidden = s.fg == s.bg || (mono && s.fg == 0 && s.bg == 0);
            if (colour_) {
                if (sixteen_) {
                    pair = static_cast<short>(s.bg * 16 + s.fg);
                } else {
                    pair = static_cast<short>(s.bg * 8 + (s.fg & 7));
                    if (s.fg >= 8) attrs |= A_BOLD;
                }
            } else {
                if (s.bg != 0) attrs |= A_REVERSE;
                if (s.fg >= 8) attrs |= A_BOLD;
            }
            wchar_t glyph[2] = {hidden ? L' ' : static_cast<wchar_t>(screen_glyph(cell[0])), L'\0'};
            cchar_t cc;
            setcchar(&cc, glyph, attrs, pair, nullptr);
            mvadd_wch(r, c, &cc);
        }
    }
    draw_status();
    // Start line bit 5 hides the cursor; a shape of more than a few scan lines is a block.
    uint8_t start = static_cast<uint8_t>(shape >> 8), end = static_cast<uint8_t>(shape & 0xFF);
    bool visible = (start & 0x20) == 0 && row < kRows && col < kCols;
    if (visible) {
        bool block = (end & 0x1F) >= (start & 0x1F) + 3;
        curs_set(block ? 2 : 1);
        move(row, col);
    } else {
        curs_set(0);
    }
    refresh();
}

void Terminal::deliver(const PcKey& key) {
    if (key.kind == PcKey::none) return;
    if (key.kind == PcKey::diskette) {
        diskette_key_ = true;
        return;
    }
    if (key.kind == PcKey::ctrl_break) {
        // As the BIOS does for Ctrl-Break: a 0000h word in the buffer and the break flag.
        pending_.clear();
        bios::push_break();
        return;
    }
    bios::set_keyboard_flags(flags_after(bios::keyboard_flags(), key));
    if (pending_.empty() && bios::push_key(key.word)) return;
    if (pending_.size() < kMaxPending)
        pending_.push_back(key.word);
    else
        beep();  // the PC beeps when its keyboard buffer is full
}

void Terminal::pass_keys(int timeout_ms) {
    while (!pending_.empty() && bios::push_key(pending_.front())) pending_.pop_front();
    timeout(timeout_ms);
    for (int n = 0; n < 64; ++n) {
        wint_t ch = 0;
        int r = get_wch(&ch);
        if (r == ERR) break;
        timeout(0);  // take whatever else was typed without waiting again
        if (r == KEY_CODE_YES && ch == KEY_RESIZE) {
            force_ = true;
            continue;
        }
        PcKey key = translate_key(HostKey{r == KEY_CODE_YES, static_cast<int>(ch)}, codes_);
        if (key.kind == PcKey::end_session) {
            end_asked_ = true;
            continue;
        }
        if (key.kind == PcKey::screenshot) {
            ++screenshots_;
            continue;
        }
        if (LINES < kRows || COLS < kCols) continue;  // nothing is shown: keys are not passed on
        deliver(key);
    }
}

}  // namespace frontend
