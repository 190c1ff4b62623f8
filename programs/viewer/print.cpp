// Printing (F9): the whole line store on LPT1 from the view's column, with a heading,
// paced, and a box that counts the lines or reports a printer error.
#include <string>
#include <string_view>

#include "interface/bios/bios.h"
#include "interface/dos/dos.h"
#include "programs/viewer/viewer.h"

namespace viewer {

namespace {

constexpr std::size_t kPrintWidth = 79;
constexpr std::size_t kHeadingWidth = 80;
constexpr int kBoxLeft = 30;
constexpr int kBoxTop = 11;
constexpr uint32_t kLinePause = 250;
constexpr uint32_t kEndPause = 1000;

// One printer line with its carriage return and line feed; false when the printer
// reported an error.
bool print_line(std::string_view text) {
    std::string out(text);
    out += "\r\n";
    uint32_t done = 0;
    const int rc = dos::write(v.printer, out.data(), static_cast<uint32_t>(out.size()), done);
    return rc == dos::OK && done == out.size();
}

// The line from the view's column on; a marker is never printed.
std::string_view piece_of(std::string_view line) {
    std::size_t start = static_cast<std::size_t>(v.column - 1);
    if (!line.empty()) {
        const auto first = static_cast<uint8_t>(line[0]);
        if (first == kFirstMarker || first == kSecondMarker) ++start;
    }
    if (start >= line.size()) return {};
    return line.substr(start);
}

// A piece wider than the printer: its first 79 characters, then the rest on a line
// of its own that ends in the last print column.
bool print_piece(std::string_view piece) {
    if (piece.size() <= kPrintWidth) return print_line(piece);
    if (!print_line(piece.substr(0, kPrintWidth))) return false;
    const std::string_view rest = piece.substr(kPrintWidth);
    return print_line(std::string(2 * kPrintWidth - piece.size(), ' ') + std::string(rest));
}

void draw_printing_box() {
    put_text(kBoxTop, kBoxLeft, cp437("╔════════════════════════╗"), v.attr.box);
    put_text(kBoxTop + 1, kBoxLeft, cp437("║ Printing Line:         ║"), v.attr.box);
    put_text(kBoxTop + 2, kBoxLeft, cp437("╚════════════════════════╝"), v.attr.box);
}

void report_printer_error() {
    put_text(kBoxTop, kBoxLeft, cp437("╔════════════════════════╗"), v.attr.box);
    put_text(kBoxTop + 1, kBoxLeft, cp437("║  ERROR PRINTING TEXT!  ║"), v.attr.box);
    put_text(kBoxTop + 2, kBoxLeft, cp437("║  PLEASE CHECK PRINTER  ║"), v.attr.box);
    put_text(kBoxTop + 3, kBoxLeft, cp437("╚════════════════════════╝"), v.attr.box);
    console_beep();
    bios::delay_ms(kEndPause);
}

}  // namespace

// LPT1 is opened once, when the viewer starts; should that open have failed, each
// print request tries again, so that a printer attached later can still be used.
bool open_printer() {
    if (v.printer >= 0) return true;
    int handle = -1;
    if (dos::open("LPT1", dos::O_WRITE, handle) != dos::OK) return false;
    v.printer = handle;
    return true;
}

void print_file() {
    draw_printing_box();
    std::string heading = v.encoded ? "Orvale DOS Help Topic: " + v.topic : "  LISTING OF: " + v.display_name;
    if (heading.size() > kHeadingWidth) heading.resize(kHeadingWidth);
    if (!open_printer() || !print_line(heading)) {
        report_printer_error();
        return;
    }

    const int n = line_count();
    for (int i = 1; i <= n; ++i) {
        put_number(kBoxTop + 1, 47, 4, i, v.attr.box);
        if (!print_piece(piece_of(line_text(i)))) {
            report_printer_error();
            return;
        }
        bios::delay_ms(kLinePause);
    }
    if (!print_line("\f")) {
        report_printer_error();
        return;
    }
    put_text(kBoxTop + 1, kBoxLeft, cp437("║   Printing Completed   ║"), v.attr.box);
    bios::delay_ms(kEndPause);
}

}  // namespace viewer
