// HISTORY.DTA: earlier requests, one a line, read in text mode.
//
// A read takes a line with its line end, or at most 254 characters: the rest of a longer
// line comes with the next read. A read that meets the end of the file ends the list,
// so a last line without a line end is not taken. Blanks, line feeds and carriage
// returns at the end of a line go (a CR before the line end is part of the line end,
// also in a file converted twice, CR CR LF); only the first 11 lines count. A file that cannot be opened or
// read gives no history at all and two beeps.
#include "programs/cmdline/cmdline.h"

#include <algorithm>

#include "interface/crt/crt.h"
#include "interface/dos/dos.h"

namespace cmdline {
namespace {

// One read: true when it took its text without meeting the end of the file.
bool read_piece(crt::TextFile& file, std::string& piece) {
    piece.clear();
    while (piece.size() < kLineRead) {
        int c = file.get();
        if (c < 0) return false;
        piece += static_cast<char>(c);
        if (c == '\n') break;
    }
    return true;
}

// An entry is text up to its first NUL character, without the blanks, line feeds and
// carriage returns at its end.
void trim_end(std::string& line) {
    line.resize(std::min(line.size(), line.find('\0')));
    while (!line.empty() && (line.back() == ' ' || line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
}

}  // namespace

void read_history() {
    run.entries.clear();
    run.count = 0;
    crt::TextFile file;
    bool readable = !run.program_dir.empty() && file.open_read(run.program_dir + "HISTORY.DTA") == dos::OK;
    if (readable) {
        std::string piece;
        while (run.count < kHistoryMax && read_piece(file, piece)) {
            trim_end(piece);
            run.entries.push_back(piece);
            ++run.count;
        }
        readable = file.read_error() == dos::OK;
        file.close();
    }
    if (!readable) {
        run.entries.clear();
        run.count = 0;
        dos::write_string("\a\a");
    }
    run.entries.emplace_back();  // the new request, empty
    run.current = run.count;
}

}  // namespace cmdline
