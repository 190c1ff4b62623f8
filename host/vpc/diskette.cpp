// vpc eject and vpc insert: the diskette taken out of a drive or put in, also while the
// machine runs (from a second terminal, a script, or the front end's diskette key).
// machine.ini records what is in the drive; the state's count of drive changes tells the
// running programs to read it again.
#include <cctype>
#include <filesystem>
#include <iostream>

#include "host/vpc/session.h"
#include "host/vpc/vpc.h"
#include "virtual_pc/machine/diskette.h"
#include "virtual_pc/machine/diskette_image.h"
#include "virtual_pc/machine/process.h"

namespace fs = std::filesystem;

namespace vpc {
namespace {

// "A", "a", "A:" and "a:" name drive A:.
bool drive_word(const std::string& word, int& drive) {
    if (word.empty() || word.size() > 2 || !std::isalpha(static_cast<unsigned char>(word[0])) ||
        (word.size() == 2 && word[1] != ':'))
        return false;
    drive = std::toupper(static_cast<unsigned char>(word[0])) - 'A';
    return true;
}

// The drive and the image that the words after the command name: a drive letter and a
// diskette image, each optional, in either order. The drive is the first diskette drive
// when none is named.
int read_words(const std::vector<std::string>& words, bool image_allowed, int& drive, std::string& image) {
    drive = -1;
    for (const std::string& w : words) {
        int d;
        if (drive < 0 && drive_word(w, d))
            drive = d;
        else if (image_allowed && image.empty())
            image = fs::absolute(w).lexically_normal().string();
        else {
            std::cerr << "vpc: " << (image_allowed ? "insert" : "eject") << ": unexpected '" << w << "'\n";
            return usage_failure();
        }
    }
    const machine::Config& config = machine::process().config;
    for (int d = 0; drive < 0 && d < 26; ++d)
        if (config.drives[d].configured && config.drives[d].kind == machine::DriveKind::diskette) drive = d;
    if (drive < 0) {
        std::cerr << "vpc: the machine has no diskette drive\n";
        return 1;
    }
    return 0;
}

// A new image for the drive: machine.ini names it, and a drive that had a host directory
// of the user's as its diskette gets a directory of the machine's own for the image's
// files (the user's directory stays as it is).
bool name_image(machine::Config& config, int drive, const std::string& image, std::string& error) {
    machine::DisketteImage checked;
    std::string why;
    if (!machine::read_diskette_image(image, checked, why)) {
        error = "the diskette image " + image + " " + why;
        return false;
    }
    const char letter = static_cast<char>('A' + drive);
    std::vector<std::pair<std::string, std::string>> values = {{"image", image}};
    machine::DriveConfig& d = config.drives[drive];
    const std::string own = std::string("image_") + static_cast<char>(std::tolower(letter));
    if (d.image.empty()) {
        values.push_back({"path", own});
        d.host_path = config.dir + "/" + own;
        std::error_code ec;
        fs::create_directories(d.host_path, ec);
    }
    if (!machine::set_ini_file_values(config.ini_path, machine::drive_section(letter), values, error))
        return false;
    d.image = image;
    return true;
}

}  // namespace

bool toggle_diskette(machine::State& s, std::string& message) {
    machine::refresh_drives();
    machine::Config& config = machine::process().config;
    int drive = -1;
    for (int d = 0; drive < 0 && d < 26; ++d)
        if (config.drives[d].configured && config.drives[d].kind == machine::DriveKind::diskette) drive = d;
    if (drive < 0) {
        message = "no diskette drive";
        return false;
    }
    const std::string letter(1, static_cast<char>('A' + drive));
    std::string error;
    const bool out = config.drives[drive].media != machine::Media::absent;
    const bool ok =
        out ? machine::eject_diskette(config, drive, error) : machine::insert_diskette(config, drive, error);
    machine::note_drive_change(s);
    message =
        ok ? (out ? "the diskette is out of drive " + letter + ":" : "a diskette is in drive " + letter + ":")
           : error;
    return ok;
}

int change_diskette(const std::string& given, bool insert, const std::vector<std::string>& words) {
    const std::string dir = machine_dir(given);
    if (dir.empty()) return usage_failure();
    std::string error;
    // The machine may run: its vpc holds the lock, and this only changes machine.ini
    // and tells the running programs.
    if (!fs::exists(dir + "/machine.ini")) {
        std::cerr << "vpc: " << dir << " is not a machine (no machine.ini); make one with vpc init\n";
        return 1;
    }
    if (!machine::attach_tool(dir, error)) {
        std::cerr << "vpc: " << error << "\n";
        return 1;
    }
    int drive;
    std::string image;
    if (int rc = read_words(words, insert, drive, image); rc != 0) return rc;
    machine::Config& config = machine::process().config;
    machine::State& s = *machine::process().state;
    bool ok = true;
    if (!insert || !image.empty()) {
        // Out first, so that no program reads the drive while another diskette's files go in.
        ok = machine::eject_diskette(config, drive, error);
        machine::note_drive_change(s);
    }
    if (ok && !image.empty()) ok = name_image(config, drive, image, error);
    if (ok && insert) {
        ok = machine::insert_diskette(config, drive, error);
        machine::note_drive_change(s);
    }
    if (!ok) {
        std::cerr << "vpc: " << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace vpc
