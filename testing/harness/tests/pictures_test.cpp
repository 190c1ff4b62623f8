// Screen pictures of test runs: a failed row check leaves the seen and the expected
// screen as PNG files beside the test log, and `vpc run --png` and `vpc screenshot`
// draw the screen a run left.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "host/frontend/picture.h"
#include "testing/harness/expect.h"
#include "testing/harness/harness.h"
#include "testing/harness/pictures.h"

namespace fs = std::filesystem;

namespace {

harness::Frame blank_frame() {
    harness::Frame f;
    f.screen.assign(25, std::string(80, ' '));
    f.attributes.assign(25, std::string(160, '0'));
    for (std::string& row : f.attributes)
        for (size_t i = 1; i < row.size(); i += 2) row[i] = '7';
    return f;
}

frontend::Picture picture(const std::string& path) {
    frontend::Picture p;
    std::string error;
    EXPECT_TRUE(frontend::read_png(path, p, error)) << error;
    return p;
}

TEST(Pictures, AFailedRowCheckWritesTheSeenAndTheExpectedScreen) {
    harness::Frame seen = blank_frame();
    seen = harness::with_row_text(seen, 3, 1, "Found: 2 files", std::vector<uint8_t>(14, 0x0F));
    std::string base = "Pictures.AFailedRowCheckWritesTheSeenAndTheExpectedScreen.row3";
    std::string actual = harness::failure_picture_path(base, "actual");
    std::string expected = harness::failure_picture_path(base, "expected");
    fs::remove(actual);
    fs::remove(expected);
    EXPECT_NONFATAL_FAILURE(harness::expect_row(seen, 3, {{"Found: 3 files", 0x0F}}), "screen pictures: ");
    ASSERT_TRUE(fs::exists(actual));
    ASSERT_TRUE(fs::exists(expected));
    // The expected screen is the seen one with the row as the check wanted it.
    harness::Frame wanted =
        harness::with_row_text(seen, 3, 1, "Found: 3 files", std::vector<uint8_t>(14, 0x0F));
    std::string drawn = harness::failure_picture_path(base, "redrawn");
    ASSERT_TRUE(harness::write_frame_png(wanted, drawn));
    EXPECT_TRUE(picture(expected) == picture(drawn));
    EXPECT_FALSE(picture(expected) == picture(actual));

    // A wrong colour alone is pictured too.
    fs::remove(actual);
    EXPECT_NONFATAL_FAILURE(harness::expect_row(seen, 3, {{"Found: 2 file", 0x0F}, {"s", 0x0E}}),
                            "screen pictures: ");
    EXPECT_TRUE(fs::exists(actual));
    // A passing check writes nothing.
    fs::remove(actual);
    harness::expect_row(seen, 3, {{"Found: 2 files", 0x0F}});
    EXPECT_FALSE(fs::exists(actual));
    fs::remove(expected);
    fs::remove(drawn);
}

TEST(Pictures, VpcDrawsTheScreenARunLeaves) {
    harness::Machine m;
    m.install_program("COMMAND.COM", "C:\\COMMAND.COM");
    auto r = m.run("C:\\COMMAND.COM /C ECHO Hello from the picture");
    ASSERT_EQ(r.exit_code, 0);
    ASSERT_EQ(r.row(1), "Hello from the picture");
    std::string vpc = harness::build_dir() + "/bin/vpc";
    std::string run_png = m.dir() + "/run.png", shot_png = m.dir() + "/shot.png",
                frame_png = m.dir() + "/frame.png";
    // The screenshot shows what the report of the run showed: the text, its colours
    // and the cursor.
    std::string command = "'" + vpc + "' screenshot --machine '" + m.dir() + "' '" + shot_png + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    ASSERT_TRUE(harness::write_frame_png(r, frame_png));
    frontend::Picture shot = picture(shot_png);
    EXPECT_EQ(shot.width, 640);
    EXPECT_EQ(shot.height, 400);
    EXPECT_TRUE(shot == picture(frame_png));
    // A run's picture is its final screen: the second line of text, the cursor below.
    command = "'" + vpc + "' run --machine '" + m.dir() + "' --keys '' --png '" + run_png +
              "' 'C:\\COMMAND.COM' /C ECHO Hello again";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_FALSE(picture(run_png) == shot);
    command = "'" + vpc + "' screenshot --machine '" + m.dir() + "' '" + shot_png + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(picture(run_png) == picture(shot_png));

    // A directory that is not a machine, or a file that cannot be written, is refused.
    command = "'" + vpc + "' screenshot --machine '" + m.dir() + "/nowhere' '" + shot_png + "' 2>/dev/null";
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 1);
    command = "'" + vpc + "' screenshot --machine '" + m.dir() + "' '" + m.dir() +
              "/no/such/dir/x.png' 2>/dev/null";
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 1);
}

}  // namespace
