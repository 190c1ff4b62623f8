// Shared pieces of the FILESCAN.EXE tests: a machine with the program installed, and
// the rows of its listing; the checks of a row's text and colours are the harness's.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/harness/expect.h"
#include "testing/harness/harness.h"
#include "testing/harness/param_names.h"

namespace filescan_test {

// Attributes of the colour roles on black.
inline constexpr int kError = 0x0C, kKey = 0x0B, kName = 0x02, kItem = 0x0E, kNumber = 0x0D, kStatus = 0x01,
                     kHeading = 0x0F, kText = 0x09, kBlinkKey = 0x8B;

using harness::expect_attrs;
using harness::expect_pieces;
using harness::Piece;

// A file line as listed: the full name, blanks to column 36, the size right-aligned in
// nine columns, " bytes ", date, time, and the attribute field (or a mark over it).
inline std::string file_row(const std::string& full_name, const std::string& size, const std::string& date,
                            const std::string& time, const std::string& tail) {
    std::string row = full_name;
    row.resize(36, ' ');
    row += std::string(9 - size.size(), ' ') + size + " bytes " + date + " " + time + " " + tail;
    return row;
}

// A directory line: the full name, blanks to column 38, "< DIRECTORY > ", date, time.
inline std::string directory_row(const std::string& full_name, const std::string& date,
                                 const std::string& time) {
    std::string row = full_name;
    row.resize(38, ' ');
    return row + "< DIRECTORY > " + date + " " + time;
}

inline const std::string kRuler(78, '-');
inline const char* const kProgram = "C:\\ORVALDOS\\FILESCAN.EXE";

class FileScan : public harness::ProgramTest {
protected:
    FileScan() : ProgramTest(std::string(kProgram) + " ") {
        m.install();
        m.install_program("BLANK.EXE", "C:\\ORVALDOS\\BLANK.EXE");
        // A known size for the free-space sentence: 2,048-byte clusters.
        m.set("drive C", "total_clusters", "20000");
        m.set("drive C", "free_clusters", "1000");
    }
    // A file of `size` bytes dated 15 June 1994, 10:30 am.
    void file(const std::string& path, uint32_t size = 10, uint8_t attr = 0x20) {
        m.write_file_sized(path, size, attr);
        m.set_date(path, 1994, 6, 15, 10, 30);
    }
    void dir(const std::string& path, uint8_t attr = 0) {
        m.make_dir(path, attr);
        m.set_date(path, 1994, 1, 2, 9, 5);
    }
    // A blank screen with the cursor home, for the next run of the same test.
    void blank_screen() { m.run("C:\\ORVALDOS\\BLANK.EXE"); }
};

inline const std::string kFreeSpace =
    "Drive C: currently has 2,048,000 bytes free (of 40,960,000 total bytes).";

}  // namespace filescan_test
