// Runs DOS programs of the real DOS build in DOSBox, headless, and reads what a user
// would see afterwards in the harness's own form, so that a case can be compared cell
// by cell with the same case on the virtual PC.
//
//   std::vector<dosbox::Case> cases = {{"C:\\ORVALDOS\\DATECALC.EXE", " 3 5 $"}};
//   auto outcomes = dosbox::run(machine.drive_dir('C'), cases, "1994-06-15 10:30:00");
//
// All cases of a run share one DOSBox session (DOSBox takes only a few commands on its
// command line, so they go in one batch file): drive A: an empty 1.44 MB diskette (as
// the harness's machines have) or a diskette image, drive C: a copy of a host directory
// with the real DOS programs in C:\ORVALDOS (unless told otherwise), D: holds the case
// runner (RUNCASE.EXE) and the results, with too little free space for an installation. Each case starts on a
// blank colour screen with DOS's clock at the given moment and its keys already in the BIOS keyboard buffer.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "testing/harness/harness.h"

namespace dosbox {

// Drive C:'s geometry in both machines, so that free space and cluster sizes agree:
// bytes per sector, sectors per cluster, total and free clusters (DOSBox's mount -size).
inline constexpr int kBytesPerSector = 512, kSectorsPerCluster = 8, kTotalClusters = 32000,
                     kFreeClusters = 20000;

// True when DOSBox can be run here (`dosbox` on the PATH).
bool available();
// The folder of the real DOS build (its dos/ and testdos/).
std::string build_dir();

struct Case {
    std::string program;  // DOS path: "C:\\ORVALDOS\\DATECALC.EXE"
    std::string tail;  // the command tail, its leading blank included
    std::vector<uint16_t> keys;  // key words, each typed at a key wait (64 at most); 0000h is
                                 // a Ctrl-Break
    // `program` + `tail` is a line for DOSBox's own shell, run as it stands (SET, CALL):
    // its outcome stays empty.
    bool shell_line = false;
    int break_at_call = 0;  // a Ctrl-Break at the program's Nth INT 21h call (RUNCASE /Bn)
};

// How a session's drives are made where the case tables' defaults do not do.
struct Drives {
    // A diskette image attached as A: (imgmount); empty: an empty 1.44 MB diskette.
    std::string diskette_image;
    // The real DOS build in C:\ORVALDOS.
    bool programs_on_c = true;
    // A host folder that receives drive C: as the session left it (file times kept).
    std::string keep_drive_c;
    // A host folder whose copy is drive A: (without a diskette image).
    std::string drive_a;
    bool mono = false;  // every case starts in video mode 7 (monochrome, screen at B000h)
    std::vector<std::string> env = {};  // "NAME=VALUE" set before the first case
    // Files of the drive copies that are the real DOS build's programs there: a DOS path
    // ("A:\\SETUP.EXE") and the build's DOS name ("SETUP.EXE"). A harness machine holds
    // the host builds in their places.
    std::vector<std::pair<std::string, std::string>> dos_programs = {};
    std::vector<std::string> read_back = {};  // DOS paths on C: whose contents the outcome holds
    // The processor DOSBox emulates (its cputype): "auto" (an i486 or later), or "386".
    std::string cpu_type = "auto";
};

struct Outcome {
    bool ran = false;  // the case left its result
    bool waiting = false;  // it waited for a key after its last key
    int exit_code = -1;
    int start_error = 0;  // DOS's error when the program could not start
    // The extended memory free before and after the program, in KB (-1: no XMS driver).
    int xms_free_before = -1, xms_free_after = -1;
    harness::Frame frame;  // the screen, its attributes and the cursor
    // The files and directories on drive C: after the session (as Machine::tree lists
    // them), but C:\ORVALDOS.
    std::vector<std::string> files;
    std::vector<std::string> files_a;  // and on drive A:
    std::map<std::string, std::optional<std::string>> contents;  // Drives::read_back's files
};

// Runs the cases in order. `when` is "YYYY-MM-DD HH:MM:SS". `log` receives DOSBox's
// own output, for a failing test to show.
std::vector<Outcome> run(const std::string& drive_c, const std::vector<Case>& cases, std::string_view when,
                         std::string* log = nullptr, const Drives& drives = {});

}  // namespace dosbox
