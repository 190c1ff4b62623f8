// The product directory, the installation archives unpacked into it by $TOBRIN$, and
// the lexicon put in place.
#include <cctype>
#include <cstdio>
#include <string>

#include "interface/dos/dos.h"
#include "programs/setup/setup.h"

namespace setup {

namespace {

void beep_twice() {
    uint32_t done = 0;
    dos::write(dos::STDOUT, "\a\a", 2, done);
}

// Makes the product directory, or finds it there (and whether it is configured).
void make_target() {
    if (dos::make_directory(run.target) == dos::OK) return;
    uint8_t attr = 0;
    if (dos::get_attributes(run.target, attr) != dos::OK || !(attr & dos::A_DIRECTORY)) fail_with(ERROR_TARGET);
    beep_twice();
    run.state = INSTALL_EXISTING;
    int handle = -1;
    if (dos::open(run.target + "\\CONFIG.DTA", dos::O_READ, handle) == dos::OK) {
        dos::close(handle);
        run.state = INSTALL_CONFIGURED;
    }
}

// Unpacks one archive of the source directory into the product directory. Anything
// but exit code 0, an extractor that cannot be started, or a member that is then not
// in the product directory as the archive holds it, stops the installation.
void unpack(const std::string& archive) {
    const std::string extractor = run.source + "$TOBRIN$.EXE";
    const std::string tail = " &S " + archive + " @" + run.target;
    int exit_code = -1;
    if (dos::exec(extractor, tail, exit_code) != dos::OK || exit_code != 0) fail_with(ERROR_COPY);
    if (!archive_installed(archive)) fail_with(ERROR_COPY);
}

bool is_first_program_archive(const std::string& name) {
    static const std::string kFirst = "OVPROG01";
    if (name.size() < kFirst.size()) return false;
    for (size_t i = 0; i < kFirst.size(); i++)
        if (std::toupper(static_cast<unsigned char>(name[i])) != kFirst[i]) return false;
    return true;
}

}  // namespace

void install_files() {
    winkit::hide_cursor();
    winkit::Window w;
    open_or_fail(w, window_spec(11, 16, 17, 63, 0x14, 0x1F));
    w.title("[ Installing Files ]", winkit::Place::left, 0x1B);
    w.put_centred(1, "Please wait while Orvale DOS DEMO", 0x1E);
    w.put_centred(2, "is installed in " + std::string(1, run.target_drive) + ":\\ORVALDOS", 0x1E);

    make_target();

    w.put_centred(4, "Working...", 0x9B);
    w.put_centred(3, "Installing Help Files...", 0x1B);
    unpack(run.source + "OV-HELP.INS");
    w.put_centred(3, "Installing Data Files...", 0x1B);
    unpack(run.source + "OV-DATA.INS");

    int count = 0;
    dos::Search search;
    dos::DirEntry entry;
    for (int rc = dos::find_first(run.source + "OVPROG*.INS", 0, search, entry); rc == dos::OK;
         rc = dos::find_next(search, entry)) {
        count++;
        char progress[48];
        std::snprintf(progress, sizeof progress, "Installing Program File %d of %d", count, kProgramArchives);
        w.put_centred(3, progress, 0x1F);
        if (run.state == INSTALL_CONFIGURED && is_first_program_archive(entry.name)) continue;
        unpack(run.source + entry.name);
    }
    w.close();
    if (count != kProgramArchives) fail_with(ERROR_COPY);
}

void place_lexicon() {
    const std::string in_use = run.target + "\\LEXICON.DTA";
    dos::remove_file(in_use);   // a missing lexicon is no error
    if (dos::rename(run.target + "\\LEXICON.DAT", in_use) != dos::OK) beep_twice();
}

}  // namespace setup
