// The drives of the DOSBox tables (compare.h), shared by the tables of several files:
// harness machines' files, made the same on both machines.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "testing/dosbox/compare.h"
#include "testing/harness/harness.h"

namespace dosbox {

void no_files(harness::Machine& m);

// A small tree: files of several sizes and dates, a subdirectory. No hidden or system
// files: DOSBox's drives show the host's files without DOS attributes beyond read-only
// and archive, where the virtual PC keeps them (user.DOSATTRIB).
void work_tree(harness::Machine& m);

// C:\WORK\NOTES.TXT: 40 numbered lines, one with tabs, one longer than the screen.
void notes(harness::Machine& m);

// notes() and C:\ORVALDOS\HISTORY.DTA with two requests.
void history(harness::Machine& m);

// C:\AUTOEXEC.BAT with a PATH of C:\DOS;C:\WINDOWS, and the directories C:\DOS,
// C:\WINDOWS and C:\UTIL.
void startup_file(harness::Machine& m);

// COMSPEC naming C: on both machines (DOSBox's own is Z:\COMMAND.COM): the boot drive
// of $DORVAN$, $INTRO$ and SETUP.
inline const std::vector<std::string> kComspecOnC = {"COMSPEC=C:\\COMMAND.COM"};

// An LZH archive of the files (name, contents); the member at `bad_crc` (from 0) stores a
// wrong CRC.
std::string archive_of(const std::vector<std::pair<std::string, std::string>>& files, int bad_crc = -1);

// C:\ARC with LZH archives: GOOD.LZH (A.TXT, LONG.TXT of three 8192-byte pieces,
// EMPTY.DAT), BADCRC.LZH (A.TXT with a wrong CRC, B.TXT), DAMAGED.LZH (a wrong header
// checksum); and C:\OUT, empty.
void archives(harness::Machine& m);

// The distribution's files in A:'s folder: SETUP.EXE and $TOBRIN$.EXE (the host's; in
// DOSBox the real DOS build's, setup_options()), the help and data archives and two
// program archives of text files, the second with a wrong header checksum when
// `damaged`; C:\AUTOEXEC.BAT with a PATH of C:\DOS.
void setup_diskette(harness::Machine& m, bool damaged = false);
// COMSPEC on C: and the real DOS build's SETUP.EXE and $TOBRIN$.EXE on A:.
Options setup_options();

// An empty 1.44 MB diskette image (mformat), for DOSBox's A:, whose CMOS shows a
// diskette drive only for an image.
class EmptyDiskette {
public:
    EmptyDiskette();
    ~EmptyDiskette();
    EmptyDiskette(const EmptyDiskette&) = delete;
    EmptyDiskette& operator=(const EmptyDiskette&) = delete;
    bool made() const { return made_; }
    const std::string& path() const { return path_; }

private:
    std::string dir_, path_;
    bool made_ = false;
};

}  // namespace dosbox
