#include "testing/dosbox/compare.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "testing/dosbox/dosbox.h"

namespace dosbox {

namespace {

constexpr const char* kMoment = "1994-06-15 10:30:00";   // the harness's fixed clock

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
        EXPECT_EQ(dos.raw_row(row), vpc.raw_row(row)) << "row " << row << " (DOSBox first, virtual PC second)";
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

}  // namespace

void compare_cases(const std::string& program, const std::function<void(harness::Machine&)>& setup,
                   const std::vector<CompareCase>& cases) {
    if (!available()) GTEST_SKIP() << "DOSBox is not installed";
    const std::string path = "C:\\ORVALDOS\\" + program;
    // DOSBox: one session for the whole table, drive C: as setup made it.
    harness::Machine files;
    setup(files);
    std::vector<Case> runs;
    for (const CompareCase& c : cases) runs.push_back(Case{path, c.tail, {}});
    std::string log;
    const std::vector<Outcome> outcomes = run(files.drive_dir('C'), runs, kMoment, &log);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(program + cases[i].tail);
        // The virtual PC: a fresh machine for each case, as DOSBox starts each on a
        // blank screen.
        harness::Machine m;
        geometry(m);
        setup(m);
        m.install();
        m.clock(kMoment);
        const harness::Result r = m.run(path + cases[i].tail);
        const Outcome& o = outcomes[i];
        ASSERT_TRUE(o.ran) << "no result from DOSBox; its output:\n" << log;
        EXPECT_EQ(o.start_error, 0);
        EXPECT_EQ(o.exit_code, r.exit_code);
        compare_frames(o.frame, r, cases[i]);
    }
}

}  // namespace dosbox
