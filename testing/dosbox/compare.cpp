#include "testing/dosbox/compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "interface/bios/bios.h"
#include "testing/dosbox/dosbox.h"

namespace fs = std::filesystem;

namespace dosbox {

namespace {

constexpr const char* kMoment = "1994-06-15 10:30:00";  // the harness's fixed clock

void geometry(harness::Machine& m) {
    m.set("drive C", "bytes_per_sector", std::to_string(kBytesPerSector));
    m.set("drive C", "sectors_per_cluster", std::to_string(kSectorsPerCluster));
    m.set("drive C", "total_clusters", std::to_string(kTotalClusters));
    m.set("drive C", "free_clusters", std::to_string(kFreeClusters));
}

void compare_frames(const harness::Frame& dos, const harness::Frame& vpc, const CompareCase& c) {
    EXPECT_EQ(dos.cursor.row, vpc.cursor.row) << "cursor row";
    EXPECT_EQ(dos.cursor.column, vpc.cursor.column) << "cursor column";
    EXPECT_EQ(dos.cursor.visible, vpc.cursor.visible) << "cursor visible";
    for (int row = 1; row <= 25; ++row) {
        if (std::find(c.masked_rows.begin(), c.masked_rows.end(), row) != c.masked_rows.end()) continue;
        EXPECT_EQ(dos.raw_row(row), vpc.raw_row(row))
            << "row " << row << " (DOSBox first, virtual PC second)";
        for (int col = 1; col <= 80; ++col) {
            if (dos.attr(row, col) != vpc.attr(row, col)) {
                ADD_FAILURE() << "row " << row << " column " << col << ": attribute " << std::hex
                              << int(dos.attr(row, col)) << " in DOSBox, " << int(vpc.attr(row, col))
                              << " on the virtual PC";
                break;
            }
        }
    }
}

// The files and directories below the drive, as harness::Machine::tree gives them, but
// the programs' directory, which holds each machine's own builds, and the virtual PC's
// own DOS (COMMAND.COM, C:\DOS\FORMAT.COM; DOSBox's is on its drive Z:).
std::vector<std::string> without_programs(std::vector<std::string> tree) {
    std::erase_if(tree, [](const std::string& p) {
        return p.rfind("ORVALDOS", 0) == 0 || p == "COMMAND.COM" || p.rfind("DOS\\", 0) == 0;
    });
    return tree;
}

}  // namespace

std::vector<uint16_t> key_words(const std::string& tokens) {
    static const std::pair<const char*, uint16_t> kNamed[] = {
        {"<Enter>", 0x1C0D},     {"<Esc>", 0x011B},      {"<Space>", 0x3920},     {"<Tab>", 0x0F09},
        {"<Backspace>", 0x0E08}, {"<Up>", 0x4800},       {"<Down>", 0x5000},      {"<Left>", 0x4B00},
        {"<Right>", 0x4D00},     {"<Home>", 0x4700},     {"<End>", 0x4F00},       {"<PgUp>", 0x4900},
        {"<PgDn>", 0x5100},      {"<Ins>", 0x5200},      {"<Del>", 0x5300},       {"<F1>", 0x3B00},
        {"<F2>", 0x3C00},        {"<F3>", 0x3D00},       {"<F9>", 0x4300},        {"<F10>", 0x4400},
        {"<Ctrl-Home>", 0x7700}, {"<Ctrl-End>", 0x7500}, {"<Ctrl-PgUp>", 0x8400}, {"<Ctrl-PgDn>", 0x7600},
        {"<Ctrl-Break>", 0x0000}};
    std::vector<uint16_t> words;
    for (const std::string& token : harness::split_command(tokens)) {
        if (token.size() == 1) {
            words.push_back(bios::char_key(static_cast<uint8_t>(token[0])));
            continue;
        }
        auto named = std::find_if(std::begin(kNamed), std::end(kNamed),
                                  [&](const auto& n) { return token == n.first; });
        if (named == std::end(kNamed) && token[0] != '<') {
            // A word: its characters, one key each.
            for (char ch : token) words.push_back(bios::char_key(static_cast<uint8_t>(ch)));
            continue;
        }
        if (named == std::end(kNamed)) {
            ADD_FAILURE() << "no key word for the token " << token;
            continue;
        }
        words.push_back(named->second);
    }
    return words;
}

void compare_cases(const std::string& program, const std::function<void(harness::Machine&)>& setup,
                   const std::vector<CompareCase>& cases, const Options& options) {
    if (!available()) GTEST_SKIP() << "DOSBox is not installed";
    const std::string path = program.find('\\') == std::string::npos ? "C:\\ORVALDOS\\" + program : program;
    std::vector<Case> runs;
    for (const CompareCase& c : cases) {
        runs.push_back(Case{path, c.tail, key_words(c.keys)});
        runs.back().break_at_call = c.break_at_int21;
    }
    // DOSBox: the drives as setup made them.
    harness::Machine files;
    setup(files);
    Drives drives;
    drives.drive_a = files.drive_dir('A');
    drives.mono = options.mono;
    drives.env = options.env;
    drives.dos_programs = options.dos_programs;
    drives.read_back = options.contents;
    drives.diskette_image = options.diskette_image;
    std::string log;
    std::vector<Outcome> outcomes;
    if (options.sessions == Sessions::shared) {
        outcomes = run(files.drive_dir('C'), runs, kMoment, &log, drives);
    } else {
        for (const Case& one : runs) {
            std::vector<Outcome> o = run(files.drive_dir('C'), {one}, kMoment, &log, drives);
            outcomes.push_back(o.empty() ? Outcome{} : o[0]);
        }
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(
            path + cases[i].tail + (cases[i].keys.empty() ? "" : ", keys " + cases[i].keys) +
            (cases[i].break_at_call ? ", a break at call " + std::to_string(cases[i].break_at_call) : ""));
        // The virtual PC: a fresh machine for each case, as DOSBox starts each on a
        // blank screen.
        harness::Machine m;
        geometry(m);
        if (options.mono) m.mono();
        for (const std::string& line : options.env) {
            const size_t eq = line.find('=');
            m.env(line.substr(0, eq), line.substr(eq + 1));
        }
        setup(m);
        m.install();
        m.clock(kMoment);
        harness::RunOptions during;
        if (cases[i].break_at_call > 0)
            during.during.push_back({static_cast<uint32_t>(cases[i].break_at_call), "<Ctrl-Break>"});
        const harness::Result r = m.run(path + cases[i].tail, cases[i].keys, during);
        const Outcome& o = outcomes[i];
        ASSERT_TRUE(o.ran) << "no result from DOSBox; its output:\n" << log;
        EXPECT_EQ(o.start_error, 0);
        EXPECT_EQ(o.waiting, r.outcome == "waiting-for-key") << "the virtual PC's outcome: " << r.outcome;
        if (!o.waiting) {
            EXPECT_EQ(o.exit_code, r.exit_code);
        }
        compare_frames(o.frame, r, cases[i]);
        if (options.sessions == Sessions::per_case) {
            EXPECT_EQ(without_programs(o.files), without_programs(m.tree('C'))) << "files on C:";
            if (options.compare_a) {
                EXPECT_EQ(o.files_a, m.tree('A')) << "files on A:";
            }
            for (const std::string& file : options.contents) {
                auto found = o.contents.find(file);
                const std::optional<std::string> dos =
                    found == o.contents.end() ? std::nullopt : found->second;
                EXPECT_EQ(dos, m.read_file(file)) << file << " (DOSBox first, virtual PC second)";
            }
        }
    }
}

void compare_cases(const std::string& program, const std::function<void(harness::Machine&)>& setup,
                   const std::vector<CompareCase>& cases, Sessions sessions) {
    Options options;
    options.sessions = sessions;
    compare_cases(program, setup, cases, options);
}

}  // namespace dosbox
