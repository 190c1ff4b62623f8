// Path strings, own directory, path classification, drive lists.
#include "libraries/support/paths.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "interface/bios/bios.h"
#include "interface/crt/crt.h"
#include "interface/dos/dos.h"
#include "libraries/support/colour_roles.h"
#include "libraries/support/console.h"
#include "libraries/support/finish.h"

namespace support {

namespace {

std::string own_dir;

// The drive checks of a path that names a drive; PATH_DIRECTORY means "go on".
PathStatus check_drive(char letter) {
    if (letter < 'A' || letter > 'Z') return PATH_NO_DRIVE;
    const int drive = letter - 'A';

    const int remembered = dos::get_current_drive();
    dos::select_drive(drive);
    const bool exists = dos::get_current_drive() == drive;
    dos::select_drive(remembered);
    if (!exists) return PATH_NO_DRIVE;

    std::string current;
    const char drive_text[] = {letter, ':'};
    if (dos::truename(std::string_view(drive_text, 2), current) != dos::OK) return PATH_NOT_READY;
    return PATH_DIRECTORY;
}

}  // namespace

bool diskette_missing(int drive) {
    // Reset, read sector 0 of track 0, reset, verify it, reset, read it again: the last
    // read tells a drive without a diskette (time-out, 80h) or with an unformatted one
    // (address mark not found, 02h) from a readable one, which answers 04h for the
    // nonexistent sector 0.
    uint8_t sector[512] = {};
    bios::disk_service(bios::DISK_RESET, drive, 0, 0, 0, sector);
    bios::disk_service(bios::DISK_READ, drive, 0, 0, 0, sector);
    bios::disk_service(bios::DISK_RESET, drive, 0, 0, 0, sector);
    bios::disk_service(bios::DISK_VERIFY, drive, 0, 0, 0, sector);
    bios::disk_service(bios::DISK_RESET, drive, 0, 0, 0, sector);
    const uint8_t status = bios::disk_service(bios::DISK_READ, drive, 0, 0, 0, sector);
    return status == 0x80 || status == 0x02;
}

void add_trailing_backslash(std::string& path) {
    if (!path.empty() && path.back() != '\\') path += '\\';
}

void strip_trailing_backslash(std::string& path) {
    if (!path.empty() && path.back() == '\\') path.pop_back();
}

std::string full_path(std::string_view path) {
    if (path.empty() || path.size() > kMaxPath) return {};
    std::string full;
    if (dos::truename(path, full) != dos::OK || full.empty() || full.size() > kMaxPath) return {};
    return full;
}

void find_own_directory(std::string_view argv0) {
    // Drive and directory parts of the program's path: everything up to its last
    // backslash (or the drive's colon).
    std::string location;
    const std::size_t slash = argv0.find_last_of("\\/");
    if (slash != std::string_view::npos) {
        location = std::string(argv0.substr(0, slash + 1));
    } else if (argv0.size() >= 2 && argv0[1] == ':') {
        location = std::string(argv0.substr(0, 2));
    }
    // A directory part keeps its backslash only when it is the root.
    if (location.size() > 1 && location.back() == '\\' && !(location.size() == 3 && location[1] == ':') &&
        location != "\\")
        location.pop_back();
    if (location.empty()) location = ".";
    own_dir = full_path(location);
    add_trailing_backslash(own_dir);
    if (own_dir.size() > kMaxPath) own_dir.clear();
}

const std::string& own_directory() { return own_dir; }

PathStatus check_path(std::string& path) {
    path = crt::upper_case(path);
    const std::string copy = path;

    if (copy.size() >= 2 && copy[1] == ':') {
        const PathStatus drive_status = check_drive(copy[0]);
        if (drive_status != PATH_DIRECTORY) return drive_status;
    }

    const std::string full = full_path(copy);
    if (full.empty()) return PATH_ERROR;
    if (full.back() == '\\') return PATH_ROOT;

    dos::Search search;
    dos::DirEntry entry;
    const uint8_t mask = dos::A_READONLY | dos::A_HIDDEN | dos::A_SYSTEM | dos::A_DIRECTORY;
    if (dos::find_first(full + "\\*.*", mask, search, entry) == dos::OK) return PATH_DIRECTORY;
    // DOS refuses a search pattern longer than 79 characters; a directory that is there
    // but that deep is not a missing one.
    uint8_t attr = 0;
    if (full.size() + 4 > kMaxPath && dos::get_attributes(full, attr) == dos::OK && (attr & dos::A_DIRECTORY))
        return PATH_TOO_DEEP;
    return PATH_MISSING;
}

PathStatus take_path(std::string& path, std::initializer_list<PathStatus> accepted, std::string& full,
                     void (*report)(int status, std::string_view path)) {
    const PathStatus status = check_path(path);
    if (std::find(accepted.begin(), accepted.end(), status) == accepted.end()) report(status, path);
    full = full_path(path);
    if (full.empty()) report(PATH_ERROR, path);
    return status;
}

void print_path_status(int status, std::string_view path) {
    const char letter = path.empty() ? '?' : path[0];
    const std::string quoted(path);
    const Profile& p = profile();
    std::string text;
    switch (status) {
        case PATH_NO_DRIVE: text = format_text("Drive %c: is not present.\r\n", letter); break;
        case PATH_NOT_READY:
            text = format_text("Drive %c: is not ready.  Please check it.\n\r", letter);
            break;
        case PATH_ERROR: text = "Unexpected error!\n\r"; break;
        case PATH_ROOT: text = p.root_refused; break;
        case PATH_MISSING:
            if (!p.missing.empty()) text = quoted + std::string(p.missing);
            break;
        case PATH_TOO_DEEP: text = quoted + " is too deep for DOS to search.\n\r"; break;
        default: break;
    }
    if (!text.empty()) print_in(colour_error(), text);
}

void report_path_status(int status, std::string_view path) {
    print_path_status(status, path);
    finish(1);
}

std::vector<int> parse_drive_list(std::string_view argument) {
    std::vector<int> drives;
    if (argument.empty() || argument[0] != '[') return drives;
    for (char ch : argument.substr(1)) {
        if (ch == '#') continue;
        if (drives.size() >= kMaxDrives) break;
        drives.push_back(static_cast<unsigned char>(ch) - 'A');
    }
    return drives;
}

}  // namespace support
