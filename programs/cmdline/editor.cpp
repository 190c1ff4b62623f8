// The editing window: its frame, texts and key help, and the two-line field on the
// current entry. PgUp and PgDn end the field, keep what was typed in the entry and
// open the window again on the previous or next entry.
#include <cstdio>
#include <string>

#include "interface/winkit/winkit.h"
#include "programs/cmdline/cmdline.h"

namespace cmdline {
namespace {

using winkit::HookAnswer;

constexpr int kRows = 17, kCols = 71;
constexpr uint8_t kFrame = 0x1B, kTitle = 0x1A, kKeyText = 0x1E, kLabel = 0x1F, kHelp = 0x1B;
constexpr int kFieldRow = 3;
// The last character position the length rule lets the cursor stay on: the field
// holds 129 cells, but only 128 characters can be typed one after another.
constexpr int kLastPosition = 127;

std::string header() {
    if (run.current == run.count) return "** Now Editing: New Command **";
    char text[64];
    std::snprintf(text, sizeof text, "** Now Editing: Prior Command #%d of %d **", run.current + 1,
                  run.count);
    return text;
}

void draw(winkit::Window& w) {
    w.title("[ Orvale DOS Command Line Editor ]", winkit::Place::left, kTitle);
    w.border_text(3, " [ENTER]=Execute ", kFrame);
    w.border_text(55, " [Esc]=Abort ", kKeyText);
    w.put(1, 1, "Orvale DOS Command:", kLabel);
    w.put_centred(6, header(), kFrame);
    const std::string bars(23, '\xF0');
    w.put_centred(8, bars + " KEY COMMANDS " + bars, kTitle);
    char cycle[48];
    std::snprintf(cycle, sizeof cycle, "Cycle through last %d commands", run.count);
    const struct {
        const char* keys;
        std::string effect;
    } help[] = {
        {"PgUp / PgDown:", cycle},
        {"Left / Right Arrow:", "Move cursor"},
        {"Home / End:", "Go to Start/End of Line"},
        {"INS Key:", "Toggle INSERT mode On/Off"},
        {"DEL Key:", "Delete character to RIGHT"},
    };
    int row = 9;
    for (const auto& line : help) {
        w.put(row, 5, line.keys, kKeyText);
        w.put(row, 27, line.effect, kHelp);
        ++row;
    }
}

// What PgUp and PgDn choose: the entry before (from the first, the new request) and the
// entry after (from the new request, the first).
int previous_entry() { return run.current > 0 ? run.current - 1 : run.count; }
int next_entry() { return run.current < run.count ? run.current + 1 : 0; }

// Sees every key before the field: Tab, Up and Down cannot leave the field; PgUp and
// PgDn end it; any other key on the 129th cell only moves the cursor back.
HookAnswer look_at_key(const winkit::FieldCursor& at, uint16_t& key) {
    if (key == winkit::kKeyTab || key == winkit::kKeyUp || key == winkit::kKeyDown) return HookAnswer::drop;
    if (key == winkit::kKeyPgUp || key == winkit::kKeyPgDn) {
        run.current = key == winkit::kKeyPgUp ? previous_entry() : next_entry();
        run.cycle = true;
        return HookAnswer::accept;
    }
    if ((at.row - kFieldRow) * 63 + at.col - 2 > kLastPosition) key = winkit::kKeyLeft;
    return HookAnswer::handle;
}

}  // namespace

EditEnd edit_request() {
    for (;;) {
        winkit::Window w;
        if (!w.open(winkit::centred(kRows, kCols, winkit::Border::double_line, kFrame, kFrame, true)))
            return EditEnd::no_window;
        draw(w);
        winkit::FieldSpec spec;
        spec.lines = {{kFieldRow, 1, "$ ", 64}, {kFieldRow + 1, 1, "  ", 65}};
        spec.attr = kKeyText;
        spec.insert = run.insert;
        spec.cursor_at_end = true;  // a recalled request is added to, so typing goes on after it
        spec.hook = look_at_key;
        run.cycle = false;
        // The field edits the entry itself (the entry moves on before it ends on a cycle).
        std::string& entry = run.entries[static_cast<std::size_t>(run.current)];
        winkit::Field field(w, spec, entry);
        winkit::FieldEnd end = field.edit();
        run.insert = field.insert_mode();
        w.close();
        if (run.cycle) continue;
        return end == winkit::FieldEnd::escaped ? EditEnd::escaped : EditEnd::accepted;
    }
}

}  // namespace cmdline
