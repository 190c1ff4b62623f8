// $INTRO$: the introduction at the first boot after an installation.
//
//   C:\ORVALDOS\$INTRO$.EXE          (no arguments are used)
//
// The installation left AUTOEXEC.BAT with a line that starts this program and, beside
// it, AUTOEXEC.$OV: the same file without that line. This program takes its own line out
// of the start-up file as it is now, so that the introduction comes at one boot only,
// and then shows the introduction: $VIEWER$ from the own directory, in place of this
// program, on $INTRO$.HLP there with the topic INTRODUCTION* (an encoded help file).
// The start-up files are those of the root of the drive that COMSPEC names.
//
// The revised file is complete under the name AUTOEXEC.$OV before any name changes:
// when AUTOEXEC.$OV is already the current file without the line it is used as it
// stands, otherwise (the PATH was edited since the installation, say) it is written
// again from the current file, so no change made in between is undone. Then
// AUTOEXEC.BAT becomes AUTOEXEC.OV$, AUTOEXEC.$OV becomes AUTOEXEC.BAT with the old
// file's attributes (a read-only file stays read-only), and AUTOEXEC.OV$ is deleted
// whatever its attributes.
//
// Messages go to standard output, each followed by a line end, and end the run with
// exit code 1; otherwise the viewer's exit code is the run's. Critical errors get
// DOS's own prompt.
#include <optional>
#include <string>
#include <string_view>

#include "interface/crt/crt.h"
#include "interface/dos/dos.h"
#include "libraries/support/paths.h"
#include "programs/intro/startup_file.h"

namespace {

constexpr std::string_view kNoBootDisk = "ERROR!  Could not determine which disk was used to boot from!";
constexpr std::string_view kNotRevised = "ERROR!  Could not revise AUTOEXEC.BAT file!";
// When the viewer cannot be started the start-up file is already revised, so the
// message says what did go wrong.
constexpr std::string_view kNoViewer = "ERROR!  Could not start $VIEWER$.EXE to show the introduction!";

[[noreturn]] void fail(std::string_view message) {
    std::string line(message);
    line += "\r\n";
    uint32_t done = 0;
    dos::write(dos::STDOUT, line.data(), static_cast<uint32_t>(line.size()), done);
    dos::exit(1);
}

// The drive part of COMSPEC ("C:"), or nothing when it names no drive: the files are
// then in the root of the current drive.
std::string boot_drive(const std::string& comspec) {
    if (comspec.size() >= 2 && comspec[1] == ':') return comspec.substr(0, 2);
    return {};
}

}  // namespace

int dos_main(int, char*[]) {
    support::find_own_directory(dos::program_path());
    const std::string own = support::own_directory();

    // DOS keeps no empty variables: an empty COMSPEC is one that is not set.
    if (dos::get_env("COMSPEC").empty()) fail(kNoBootDisk);
    const std::string drive = boot_drive(dos::get_env("COMSPEC"));
    const std::string autoexec = drive + "\\AUTOEXEC.BAT";
    const std::string install_copy = drive + "\\AUTOEXEC.$OV";
    const std::string temporary = drive + "\\AUTOEXEC.OV$";

    // The start-up file without this program's line; none there: nothing to revise.
    const std::optional<std::string> current = intro::read_whole(autoexec);
    if (!current) fail(kNotRevised);
    const std::optional<std::string> revised = intro::without_line(*current, own + "$intro$.exe");
    if (!revised) fail(kNotRevised);
    uint8_t attributes = 0;
    if (dos::get_attributes(autoexec, attributes) != dos::OK) fail(kNotRevised);

    if (intro::read_whole(install_copy) != revised && !intro::write_whole(install_copy, *revised))
        fail(kNotRevised);
    intro::remove_any(temporary);   // left over from an interrupted run, or nothing
    if (dos::rename(autoexec, temporary) != dos::OK) fail(kNotRevised);
    if (dos::rename(install_copy, autoexec) != dos::OK) {
        dos::rename(temporary, autoexec);
        fail(kNotRevised);
    }
    dos::set_attributes(autoexec, attributes & (dos::A_READONLY | dos::A_HIDDEN | dos::A_SYSTEM | dos::A_ARCHIVE));
    intro::remove_any(temporary);

    const std::string viewer = own + "$VIEWER$.EXE";
    const std::string help_file = own + "$intro$.hlp";
    dos::exec_replace(viewer, " " + help_file + " INTRODUCTION*");
    fail(kNoViewer);
}
