// MORE: its input a screenful at a time. The input is standard input (a file given with
// "<", or the output of a pipe), or the file named; it ends at its end or at a Ctrl-Z.
// After each 24 rows "-- More --" waits for a key from the keyboard. Long lines take as
// many rows as they fill; tabs go to the next multiple of eight.
#include "interface/bios/bios.h"
#include "interface/crt/crt.h"
#include "interface/dos/dos.h"
#include "programs/command/shell.h"

namespace command {
namespace {

constexpr int kRowsPerPage = bios::kRows - 1;
constexpr size_t kReadChunk = 4096;

struct Paging {
    int rows = 0;  // rows shown since the last question
    size_t column = 0;  // of the row being shown
    bool stopped = false;

    void row_done() {
        column = 0;
        if (++rows < kRowsPerPage) return;
        print("-- More --");
        if (!read_key()) stopped = true;
        println();
        rows = 0;
    }

    void put(char c) {
        if (c == '\r') return;
        if (c == '\n') {
            println();
            row_done();
            return;
        }
        if (c == '\t') {
            do put(' ');
            while (column % 8 != 0 && !stopped);
            return;
        }
        print(std::string_view(&c, 1));
        if (++column == static_cast<size_t>(bios::kCols)) row_done();  // the screen wrapped
    }
};

}  // namespace

int cmd_more(std::string_view args) {
    std::vector<std::string> names = split_params(args);
    if (names.size() > 1) {
        println("Too many parameters - " + crt::upper_case(names[1]));
        return 1;
    }
    int in = dos::STDIN;
    if (!names.empty()) {
        std::string name = crt::upper_case(names[0]);
        int rc = dos::open(name, dos::O_READ, in);
        if (rc != dos::OK) {
            if (rc != dos::E_FAIL_ON_INT24) println("File not found - " + name);
            return 1;
        }
    }
    Paging paging;
    std::string buffer(kReadChunk, '\0');
    while (!paging.stopped && !shell().cancelled) {
        uint32_t got = 0;
        if (dos::read(in, buffer.data(), static_cast<uint32_t>(buffer.size()), got) != dos::OK || got == 0)
            break;
        std::string_view chunk(buffer.data(), got);
        size_t eof = chunk.find('\x1a');
        for (char c : chunk.substr(0, eof)) {
            paging.put(c);
            if (paging.stopped) break;
        }
        if (eof != std::string_view::npos) break;
    }
    if (in != dos::STDIN) dos::close(in);
    return 0;
}

}  // namespace command
