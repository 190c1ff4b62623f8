// GoogleTest checks and fixtures over the harness, shared by the programs' tests: a
// screen row as pieces of text each in its attribute, keys typed during the work, and
// a fixture holding one machine and the program under test. Only tests include this
// header; the harness library itself does not depend on GoogleTest.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "testing/harness/harness.h"
#include "testing/harness/pictures.h"

namespace harness {

// A run of cells on a row: the text, and the attribute every one of its cells has.
struct Piece {
    std::string text;
    int attr;
};

// `text` `n` times over: a border or a ruler as a row shows it.
inline std::string repeat(std::string_view text, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += text;
    return out;
}

// The characters of a UTF-8 text, one a screen cell (the rows come as UTF-8).
inline std::size_t glyphs(std::string_view text) {
    std::size_t n = 0;
    for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// The cells of row `row` from `column` on (both from 1), `count` of them, as UTF-8 text.
inline std::string cells(const Frame& frame, int row, int column, std::size_t count) {
    const std::string raw = frame.raw_row(row);
    std::size_t at = 0, cell = 1;
    auto next = [&](std::size_t i) {
        do ++i;
        while (i < raw.size() && (static_cast<unsigned char>(raw[i]) & 0xC0) == 0x80);
        return i;
    };
    for (; at < raw.size() && cell < static_cast<std::size_t>(column); ++cell) at = next(at);
    std::size_t end = at;
    for (std::size_t k = 0; end < raw.size() && k < count; ++k) end = next(end);
    return raw.substr(at, end - at);
}

// The pieces of `a`, then those of `b`: a row made of a text and a question after it.
inline std::vector<Piece> operator+(std::vector<Piece> a, const std::vector<Piece>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The question "(Yes/No)? " as pieces: the brackets and the ends of the words in
// `frame`, the key letters Y and N in `key`, and the closing "? " in `last` (the
// programs leave it in the colour of the text before the question).
inline std::vector<Piece> yes_no_question(int frame, int key, int last) {
    return {{"(", frame}, {"Y", key}, {"es/", frame}, {"N", key}, {"o)", frame}, {"? ", last}};
}

// After a failed check of `row`: the screen seen and the one expected (the same with the
// pieces from `column` on) as PNG pictures beside the test log; the text names them.
inline std::string picture_failure(const Frame& frame, int row, int column,
                                   const std::vector<Piece>& pieces) {
    std::string text;
    std::vector<uint8_t> attrs;
    for (const Piece& p : pieces) {
        text += p.text;
        attrs.insert(attrs.end(), p.text.size(), static_cast<uint8_t>(p.attr));
    }
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "screen";
    for (char& ch : name)
        if (ch == '/') ch = '_';
    name += ".row" + std::to_string(row);
    std::string seen = failure_picture_path(name, "actual"), wanted = failure_picture_path(name, "expected");
    write_frame_png(frame, seen);
    write_frame_png(with_row_text(frame, row, column, text, attrs), wanted);
    return "screen pictures: " + seen + " (seen), " + wanted + " (expected)";
}

// Checks the attribute of every cell of the pieces (a character of their UTF-8 text a
// cell), laid end to end from `column` on.
inline void expect_piece_attrs(const Frame& frame, int row, int column, const std::vector<Piece>& pieces) {
    int c = column;
    std::string pictures;  // written at the first wrong cell
    auto picture_once = [&] {
        if (pictures.empty()) pictures = picture_failure(frame, row, column, pieces);
        return pictures;
    };
    for (const Piece& p : pieces)
        for (std::size_t i = 0; i < p.text.size(); ++i) {
            if ((static_cast<unsigned char>(p.text[i]) & 0xC0) == 0x80) continue;
            EXPECT_EQ(frame.attr(row, c), p.attr)
                << "row " << row << " column " << c << " in \"" << p.text << "\"; " << picture_once();
            ++c;
        }
}

// Every cell of row `row` from column `first` to `last` is in `attr`.
inline void expect_attrs(const Frame& frame, int row, int first, int last, int attr) {
    for (int c = first; c <= last; ++c)
        EXPECT_EQ(frame.attr(row, c), attr) << "row " << row << " column " << c;
}

// Two frames show the same: every cell and attribute, and the cursor (a question shown
// again exactly as it stood).
inline void expect_same_frame(const Frame& shown, const Frame& before) {
    EXPECT_EQ(shown.screen, before.screen);
    EXPECT_EQ(shown.attributes, before.attributes);
    EXPECT_EQ(shown.cursor.row, before.cursor.row);
    EXPECT_EQ(shown.cursor.column, before.cursor.column);
    EXPECT_EQ(shown.cursor.visible, before.cursor.visible);
}

// A Ctrl-Break typed at a key wait of a windowed program: the keys of the run, the
// frame of the wait that got the break, a text that the screen after the next key (or
// at the end of the run) shows, and how the run ends.
struct BreakCase {
    const char* wait;  // which key wait, for the failure messages
    std::string keys;  // with one <Ctrl-Break>
    size_t at;  // frame index of the wait that got it
    std::string next_shows;  // what the next key's answer puts on the screen
    int exit_code = 0;
    std::string outcome = "exited";
};

// The break was taken and ignored: the run neither hung nor ended on it, the wait went
// on with the screen exactly as it was (every cell, attribute and the cursor), DOS's
// "^C" never showed, and the next key was answered.
inline void expect_break_ignored(const Result& r, const BreakCase& k) {
    SCOPED_TRACE(std::string(k.wait) + ": " + k.keys);
    EXPECT_EQ(r.outcome, k.outcome);
    if (k.outcome == "exited") {
        EXPECT_EQ(r.exit_code, k.exit_code);
    }
    ASSERT_GT(r.frames.size(), k.at + 1) << "outcome " << r.outcome << ", exit code " << r.exit_code;
    expect_same_frame(r.frames[k.at + 1], r.frames[k.at]);
    for (const Frame& f : r.frames) EXPECT_EQ(f.text().find("^C"), std::string::npos) << f.text();
    EXPECT_EQ(r.text().find("^C"), std::string::npos) << r.text();
    const std::string next = r.frames.size() > k.at + 2 ? r.frames[k.at + 2].text() : r.text();
    EXPECT_NE(next.find(k.next_shows), std::string::npos) << next;
}

// The whole row is the pieces (trailing blanks aside) from column 1 on, each cell in its
// piece's attribute. The attributes are checked only when the text is right, so that a
// wrong row gives one failure rather than one per cell.
inline void expect_row(const Frame& frame, int row, const std::vector<Piece>& pieces) {
    std::string expected;
    for (const Piece& p : pieces) expected += p.text;
    expected = expected.substr(0, expected.find_last_not_of(' ') + 1);
    EXPECT_EQ(frame.row(row), expected) << "row " << row << "; " << picture_failure(frame, row, 1, pieces);
    if (frame.row(row) != expected) return;
    expect_piece_attrs(frame, row, 1, pieces);
}

// The row from `column` on holds the pieces, each cell in its piece's attribute; what
// stands before and after them is not looked at.
inline void expect_pieces(const Frame& frame, int row, int column, const std::vector<Piece>& pieces) {
    std::string expected;
    for (const Piece& p : pieces) expected += p.text;
    EXPECT_EQ(cells(frame, row, column, glyphs(expected)), expected)
        << "row " << row << "; " << picture_failure(frame, row, column, pieces);
    expect_piece_attrs(frame, row, column, pieces);
}

// Run options that type `keys` when the DOS call counter reaches `after_call`: a key
// pressed (or Ctrl-Break) while the program is at work.
inline RunOptions typed_during(uint32_t after_call, std::string keys) {
    RunOptions options;
    options.during.push_back({after_call, std::move(keys)});
    return options;
}

// A fixture with one machine, `m`, and the program under test: run(args) runs
// `command` followed by `args` (so `command` ends in a blank when it takes arguments).
// The derived fixture's constructor prepares the machine.
class ProgramTest : public ::testing::Test {
protected:
    explicit ProgramTest(std::string command) : command_(std::move(command)) {}
    Result run(const std::string& args, std::string_view keys = "", const RunOptions& options = {}) {
        return m.run(command_ + args, keys, options);
    }
    Machine m;

private:
    std::string command_;
};

}  // namespace harness
