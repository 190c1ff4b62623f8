// Encoded help files: the viewer's decoding, the title of help mode, and the encoder
// (helpenc) whose files show exactly the screens of their plain source.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "programs/viewer/help_format.h"
#include "programs/viewer/tests/viewer_test_util.h"
#include "programs/viewer/tools/help_encoder.h"
#include "virtual_pc/machine/host_file.h"

namespace viewer_test {
namespace {

const std::string kLookHereRow = "╔" + repeat("═", 28) + " HELP TOPIC: LOOK HERE " + repeat("═", 27) + "╗";

// Runs the encoder on a plain text; returns its exit code and the encoded bytes.
int run_helpenc(harness::Machine& m, const std::string& plain, std::string& encoded) {
    const std::string in = m.dir() + "/plain.txt", out = m.dir() + "/encoded.hlp";
    std::ofstream(in, std::ios::binary) << plain;
    std::filesystem::remove(out);
    const int status = std::system(("'" HELPENC_PATH "' '" + in + "' '" + out + "' 2>/dev/null").c_str());
    encoded = machine::read_host_file(out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ViewerHelpFile, HandMadeEncodedFileDecodes) {
    ViewerMachine m;
    // Key 10h, "Hi", an encoded CR; a key that is a CR (an empty line); key 01h, "ok"
    // and the end-of-line byte; key 20h and "end" up to the end of the file.
    std::string file = "\x10\x58\x79\x1D";
    file += "\r";
    file += std::string("\x01\x70\x6C") + static_cast<char>(viewer::kHelpEndOfLine);
    file += "\x20\x85\x8E\x84";
    m.write_file("C:\\HAND.HLP", file);
    const harness::Result r = m.view("C:\\HAND.HLP LOOK_HERE*", "<F10>");
    ASSERT_EQ(r.frames.size(), 1u);
    const harness::Frame& f = r.frames[0];
    EXPECT_EQ(f.raw_row(1), kLookHereRow);
    EXPECT_EQ(row_attrs(f, 1), attr_runs({{0x1B, 29}, {0x76, 13}, {0x74, 10}, {0x1B, 28}}));
    EXPECT_EQ(f.raw_row(2), line_row("Hi"));
    EXPECT_EQ(f.raw_row(3), line_row(""));
    EXPECT_EQ(f.raw_row(4), line_row("ok"));
    EXPECT_EQ(f.raw_row(5), line_row("end"));
    EXPECT_EQ(f.raw_row(6), kEmptyRow);
    EXPECT_EQ(f.raw_row(24), readout(1, 4, 4, 1));
}

TEST(ViewerHelpFile, EncodedFileShowsTheScreensOfItsSource) {
    std::string plain = "Welcome\r\n\xE1Marked\r\n\xE2Other\r\n\tTabbed\x01here\r\n\r\n";
    plain += std::string(156, 'w') + "\r\nbytes \xFF\xFE\x80 end\nlast line";
    for (int i = 0; i < 40; ++i) plain += "\r\nmore " + std::to_string(i);

    ViewerMachine m;
    std::string encoded;
    ASSERT_EQ(run_helpenc(m, plain, encoded), 0);
    ASSERT_FALSE(encoded.empty());
    m.write_file("C:\\PLAIN.TXT", plain);
    m.write_file("C:\\HELP.HLP", encoded);

    const char* keys = "<End> <F3> <Home> <PgUp> <F10>";
    const harness::Result a = m.view("C:\\PLAIN.TXT LOOK_HERE", keys);
    const harness::Result b = m.view("C:\\HELP.HLP LOOK_HERE*", keys);
    ASSERT_EQ(a.frames.size(), 5u);
    ASSERT_EQ(b.frames.size(), 5u);
    EXPECT_EQ(b.frames[0].raw_row(1), kLookHereRow);
    for (std::size_t k = 0; k < a.frames.size(); ++k)
        for (int row = 2; row <= 25; ++row) {
            EXPECT_EQ(b.frames[k].raw_row(row), a.frames[k].raw_row(row)) << k << " row " << row;
            EXPECT_EQ(row_attrs(b.frames[k], row), row_attrs(a.frames[k], row)) << k << " row " << row;
        }
    EXPECT_EQ(a.frames[0].raw_row(24), readout(1, 22, 48, 1));

    // The printed heading names the topic for the encoded file only.
    m.view("C:\\HELP.HLP LOOK_HERE*", "<F9> <F10>");
    EXPECT_EQ(m.printer_output().substr(0, 35), "Orvale DOS Help Topic: LOOK HERE \r\n");
}

TEST(ViewerHelpFile, EncoderRefusesWhatTheViewerWouldRefuse) {
    ViewerMachine m;
    std::string encoded;
    EXPECT_EQ(run_helpenc(m, "fine\r\n" + std::string(157, 'x') + "\r\n", encoded), 1);
    EXPECT_EQ(run_helpenc(m, std::string(149, 'x') + "\t\r\n", encoded), 1);
    EXPECT_EQ(run_helpenc(m, std::string(148, 'x') + "\t\r\n", encoded), 0);
}

// Every key the encoder picks keeps the reserved byte out of the line's stored bytes,
// whatever characters the line holds.
TEST(ViewerHelpFile, EncoderKeepsTheEndOfLineByteOut) {
    std::string every;
    for (int c = 0; c < 256; ++c)
        if (c != '\r' && c != '\n') every += static_cast<char>(c);
    for (unsigned seed = 0; seed < 256; ++seed) {
        const std::string line = every.substr(seed % 100, 150);
        const std::string out = helpenc::encode_line(line, seed);
        ASSERT_EQ(out.size(), line.size() + 2);
        const auto key = static_cast<uint8_t>(out[0]);
        EXPECT_NE(key, '\r');
        EXPECT_NE(key, '\n');
        EXPECT_NE(key, viewer::kHelpEndOfLine);
        EXPECT_EQ(static_cast<uint8_t>(out.back()), viewer::kHelpEndOfLine);
        for (std::size_t i = 0; i < line.size(); ++i) {
            const auto stored = static_cast<uint8_t>(out[1 + i]);
            ASSERT_NE(stored, viewer::kHelpEndOfLine) << seed << " " << i;
            ASSERT_EQ(static_cast<uint8_t>(stored - key), static_cast<uint8_t>(line[i]));
        }
    }
}

}  // namespace
}  // namespace viewer_test
