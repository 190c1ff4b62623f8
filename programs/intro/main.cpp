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
// The revised file is complete under the name AUTOEXEC.BA$ before any name changes:
// when AUTOEXEC.$OV is the current file without the line it becomes that file,
// otherwise (the PATH was edited since the installation, say) the current file without
// the line is written anew (as AUTOEXEC.$$$ until it is complete), so no change made in
// between is undone. It gets the old file's attributes (a read-only file stays
// read-only); then the old file is renamed to AUTOEXEC.OV$, AUTOEXEC.BA$ to
// AUTOEXEC.BAT, and AUTOEXEC.OV$ is deleted whatever its attributes. A crash between the
// two renames leaves the complete new file as AUTOEXEC.BA$, which the boot of our
// COMMAND.COM (and the next start of $DORVAN$) puts in place, as after a rewrite of the
// PATH editor.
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
    const std::string writing = drive + "\\AUTOEXEC.$$$";  // a new start-up file while it is written
    const std::string waiting = drive + "\\AUTOEXEC.BA$";  // the complete new file, before it takes the name
    const std::string exchange = drive + "\\AUTOEXEC.OV$";  // the old name for the exchange

    // The start-up file without this program's line; none there: nothing to revise.
    const std::optional<std::string> current = intro::read_whole(autoexec);
    if (!current) fail(kNotRevised);
    const std::optional<std::string> revised = intro::without_line(*current, own + "$intro$.exe");
    if (!revised) fail(kNotRevised);
    uint8_t attributes = 0;
    if (dos::get_attributes(autoexec, attributes) != dos::OK) fail(kNotRevised);
    attributes &= dos::A_READONLY | dos::A_HIDDEN | dos::A_SYSTEM | dos::A_ARCHIVE;

    // Leftovers of an interrupted revision or rewrite; AUTOEXEC.BAT is there, so none of
    // them is the only copy of anything.
    for (const std::string& leftover : {writing, waiting, exchange}) intro::remove_any(leftover);

    // The new file, complete, as AUTOEXEC.BA$: the install copy when it is the current
    // file without the line, else the current file without the line written anew.
    const bool copy_fits = intro::read_whole(install_copy) == revised;
    if (copy_fits ? dos::rename(install_copy, waiting) != dos::OK
                  : !intro::write_whole(writing, *revised) || dos::rename(writing, waiting) != dos::OK) {
        intro::remove_any(writing);
        fail(kNotRevised);
    }
    dos::set_attributes(waiting, attributes);
    intro::remove_any(install_copy);  // a copy from before an edit

    // DOS renames no file over another: the old file takes the name AUTOEXEC.OV$ first
    // (a rename keeps a read-only file's attributes, where a deletion would have to
    // clear them). Until the new one has its name, it is the complete AUTOEXEC.BA$,
    // which the boot puts in place.
    if (dos::rename(autoexec, exchange) != dos::OK) {
        intro::remove_any(waiting);
        fail(kNotRevised);
    }
    if (dos::rename(waiting, autoexec) != dos::OK) {
        if (dos::rename(exchange, autoexec) == dos::OK) intro::remove_any(waiting);
        fail(kNotRevised);
    }
    intro::remove_any(exchange);

    const std::string viewer = own + "$VIEWER$.EXE";
    const std::string help_file = own + "$intro$.hlp";
    dos::exec_replace(viewer, " " + help_file + " INTRODUCTION*");
    fail(kNoViewer);
}
