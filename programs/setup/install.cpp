// The product directory, the installation archives unpacked into it by $TOBRIN$, and
// the lexicon put in place.
//
// An installation again into the product directory repairs it: every archive is
// unpacked as on a new one, and the first program archive, which a configured
// directory skips, is looked at member by member (present, size, CRC) and unpacked
// again when any of them is not intact. What the user may have changed is all that an
// installation again keeps: the interpreter's settings, CONFIG.DTA, and the history
// of requests, HISTORY.DTA, where they are there with something in them; the archive
// that holds them is unpacked without them.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

#include "interface/dos/dos.h"
#include "programs/setup/setup.h"

namespace setup {

namespace {

// The files of the product directory that the user may have changed; the first one
// makes a directory a configured one.
constexpr std::string_view kUserFiles[] = {"CONFIG.DTA", "HISTORY.DTA"};

// $TOBRIN$'s exit code after a Ctrl-Break.
constexpr int kExtractorBroken = 2;

void beep_twice() {
    uint32_t done = 0;
    dos::write(dos::STDOUT, "\a\a", 2, done);
}

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i++)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The product directory holds the file, and it is not empty.
bool holds_data(std::string_view name) {
    int handle = -1;
    if (dos::open(run.target + "\\" + std::string(name), dos::O_READ, handle) != dos::OK) return false;
    uint32_t size = 0;
    const bool empty = dos::seek(handle, 0, dos::SEEK_FROM_END, size) == dos::OK && size == 0;
    dos::close(handle);
    return !empty;
}

// Makes the product directory, or finds it there (and whether it is configured).
ErrorNumber make_target() {
    if (dos::make_directory(run.target) == dos::OK) return ERROR_NONE;
    uint8_t attr = 0;
    if (dos::get_attributes(run.target, attr) != dos::OK || !(attr & dos::A_DIRECTORY)) return ERROR_TARGET;
    beep_twice();
    run.state = INSTALL_EXISTING;
    // An empty CONFIG.DTA is what a copy interrupted between making the file and
    // writing it leaves: the user never had it, so it is unpacked again.
    if (holds_data(kUserFiles[0])) run.state = INSTALL_CONFIGURED;
    return ERROR_NONE;
}

bool kept(const Member& m) {
    if (run.state == INSTALL_NEW) return false;
    for (std::string_view name : kUserFiles)
        if (same_name(m.name, name)) return holds_data(name);
    return false;
}

// Why a copy that did not come out whole failed: the archive (error 9) or the target.
ErrorNumber copy_failure(const std::string& archive) {
    return archive_sound(archive) ? ERROR_COPY : ERROR_DAMAGED;
}

// Unpacks one archive of the source directory into the product directory and checks
// every member it wrote. With `only_when_needed`, nothing is unpacked when every member
// is there intact already. Returns the error that stops the installation, or 0.
ErrorNumber unpack(const std::string& archive, bool only_when_needed) {
    std::vector<Member> members;
    if (!list_members(archive, members)) return ERROR_DAMAGED;
    std::vector<bool> keep(members.size());
    std::string names;  // the members to unpack, when not all of them
    bool intact = true;
    for (size_t i = 0; i < members.size(); i++) {
        keep[i] = kept(members[i]);
        if (keep[i]) continue;
        names += " " + members[i].name;
        if (only_when_needed && intact) intact = installed_intact(members[i]);
    }
    const bool all = std::find(keep.begin(), keep.end(), true) == keep.end();
    if (only_when_needed && intact) return ERROR_NONE;
    if (!all && names.empty()) return ERROR_NONE;

    const std::string extractor = run.source + "$TOBRIN$.EXE";
    const std::string tail = " &S " + archive + (all ? std::string() : names) + " @" + run.target;
    int exit_code = -1;
    const int rc = dos::exec(extractor, tail, exit_code);
    if (run.broken || (rc == dos::OK && exit_code == kExtractorBroken)) return ERROR_BREAK;
    if (rc == dos::E_NOT_ENOUGH_MEMORY) return ERROR_MEMORY;
    if (rc != dos::OK) return ERROR_DAMAGED;  // the Program Disk has no extractor that runs
    if (exit_code != 0) return copy_failure(archive);
    for (size_t i = 0; i < members.size(); i++)
        if (!keep[i] && !installed_intact(members[i])) return copy_failure(archive);
    return ERROR_NONE;
}

// One step of the copy, the screen kept clean; a Ctrl-Break during it stops the copy.
void step(const auto& work) {
    const ErrorNumber error = quietly(work);
    if (error != ERROR_NONE) fail_with(error);
    if (run.broken) fail_with(ERROR_BREAK);
}

bool is_first_program_archive(const std::string& name) {
    static const std::string kFirst = "OVPROG01";
    return name.size() >= kFirst.size() && same_name(std::string_view(name).substr(0, kFirst.size()), kFirst);
}

}  // namespace

void install_files() {
    winkit::hide_cursor();
    winkit::Window w;
    open_or_fail(w, window_spec(11, 16, 17, 63, 0x14, 0x1F));
    w.title("[ Installing Files ]", winkit::Place::left, 0x1B);
    w.put_centred(1, "Please wait while Orvale DOS DEMO", 0x1E);
    w.put_centred(2, "is installed in " + std::string(1, run.target_drive) + ":\\ORVALDOS", 0x1E);

    run.copying = true;
    step([] { return make_target(); });

    w.put_centred(4, "Working...", 0x9B);
    w.put_centred(3, "Installing Help Files...", 0x1B);
    step([] { return unpack(run.source + "OV-HELP.INS", false); });
    w.put_centred(3, "Installing Data Files...", 0x1B);
    step([] { return unpack(run.source + "OV-DATA.INS", false); });

    int count = 0;
    dos::Search search;
    dos::DirEntry entry;
    int rc = quietly([&] { return dos::find_first(run.source + "OVPROG*.INS", 0, search, entry); });
    while (rc == dos::OK) {
        count++;
        char progress[48];
        std::snprintf(progress, sizeof progress, "Installing Program File %d of %d", count, kProgramArchives);
        w.put_centred(3, progress, 0x1F);
        const bool skippable = run.state == INSTALL_CONFIGURED && is_first_program_archive(entry.name);
        step([&] { return unpack(run.source + entry.name, skippable); });
        rc = quietly([&] { return dos::find_next(search, entry); });
    }
    if (run.broken) fail_with(ERROR_BREAK);
    run.copying = false;
    w.close();
    if (count != kProgramArchives) fail_with(ERROR_COPY);
}

void place_lexicon() {
    const std::string in_use = run.target + "\\LEXICON.DTA";
    quietly([&] {
        dos::remove_file(in_use);  // a missing lexicon is no error
        if (dos::rename(run.target + "\\LEXICON.DAT", in_use) != dos::OK) beep_twice();
        return 0;
    });
}

}  // namespace setup
