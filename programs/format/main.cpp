// FORMAT.COM of the virtual PC: formats a diskette drive of the machine.
//
//   FORMAT A: [/N:sectors /T:tracks] [/U] [/S]
//
// It asks for the diskette, removes everything on it, gives it the geometry of /N:
// and /T: (by default the drive's own, from the CMOS diskette types), writes the
// system files with /S, and reports the capacity. Hard disks are refused. /U is
// accepted: this FORMAT never keeps unformat information, so every format is
// unconditional. Exit codes: 0 formatted, 3 stopped by the user at the diskette
// prompt, 4 refused or failed.
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

#include "interface/bios/bios.h"
#include "interface/crt/crt.h"
#include "interface/dos/dos.h"
#include "interface/text/text.h"
#include "programs/format/diskette.h"
#include "programs/format/geometry.h"
#include "virtual_pc/machine/config.h"
#include "virtual_pc/machine/diskette.h"
#include "virtual_pc/machine/process.h"

namespace {

constexpr int kFormatted = 0;
constexpr int kStopped = 3;
constexpr int kFailed = 4;

struct Request {
    int drive = -1;  // 0 = A:
    int tracks = 0;  // 0: the drive's own
    int sectors = 0;
    bool system = false;
};

void say(std::string_view text) { dos::write_string(text); }

// "   1,457,664 bytes in all"
void say_bytes(int64_t bytes, std::string_view what) {
    const std::string number = machine::group_digits(bytes);
    say(std::string(number.size() < 12 ? 12 - number.size() : 0, ' ') + number + " bytes " +
        std::string(what) + "\r\n");
}

// A switch value such as the 18 of /N:18; 0 when it is not a number.
int switch_value(std::string_view text) {
    if (text.size() < 4 || text[2] != ':' || text.size() > 6) return 0;
    int value = 0;
    for (char c : text.substr(3)) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool read_request(int argc, char* argv[], Request& request) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = crt::upper_case(argv[i]);
        if (arg.size() == 2 && arg[1] == ':' && arg[0] >= 'A' && arg[0] <= 'Z' && request.drive < 0) {
            request.drive = arg[0] - 'A';
        } else if (arg.rfind("/N:", 0) == 0 && switch_value(arg) > 0) {
            request.sectors = switch_value(arg);
        } else if (arg.rfind("/T:", 0) == 0 && switch_value(arg) > 0) {
            request.tracks = switch_value(arg);
        } else if (arg == "/U") {
            // Every format here is unconditional.
        } else if (arg == "/S") {
            request.system = true;
        } else {
            say("Unknown parameter: " + arg + "\r\n");
            return false;
        }
    }
    if (request.drive < 0) {
        say("No drive given.  Use: FORMAT A: [/N:sectors /T:tracks] [/U] [/S]\r\n");
        return false;
    }
    return true;
}

// Waits for Enter; false when the user stops with Escape, Ctrl-C or Ctrl-Break. The
// keys are read without DOS's break check, so that a break stops the format as Esc
// does instead of ending the program with exit code 0.
bool wait_for_diskette(char letter) {
    say(std::string("Put the diskette to format into drive ") + letter + ":\r\nand press Enter (Esc stops) ");
    for (;;) {
        const uint8_t key = dos::read_char_noecho(false);
        // An extended key comes as 0 and its scan code; Ctrl-Break as 0 and 0.
        const bool ctrl_break = key == 0 && dos::read_char_noecho(false) == 0;
        if (key == '\r') {
            say("\r\n\r\n");
            return true;
        }
        if (key == 27 || key == 3 || ctrl_break) {
            say("\r\n\r\nFormat stopped.\r\n");
            return false;
        }
    }
}

int format_drive(const Request& request) {
    const char letter = static_cast<char>('A' + request.drive);
    const machine::Config& config = machine::process().config;
    const machine::DriveConfig& drive = config.drives[request.drive];
    if (!drive.configured) {
        say(std::string("There is no drive ") + letter + ":.\r\n");
        return kFailed;
    }
    if (drive.kind != machine::DriveKind::diskette) {
        say(std::string("Drive ") + letter + ": is a hard disk.  This FORMAT formats diskettes only.\r\n");
        return kFailed;
    }
    const format::DriveLimits limits = format::limits_of(bios::cmos_diskette_type(request.drive));
    const int tracks = request.tracks ? request.tracks : limits.tracks;
    const int sectors = request.sectors ? request.sectors : limits.sectors;
    if (!format::can_format(limits, tracks, sectors)) {
        say(std::string("Drive ") + letter + ": cannot format " + std::to_string(tracks) + " tracks of " +
            std::to_string(sectors) + " sectors.\r\n");
        return kFailed;
    }

    if (!wait_for_diskette(letter)) return kStopped;
    if (drive.media == machine::Media::absent) {
        say(std::string("Drive ") + letter + ": has no diskette.  Nothing was formatted.\r\n");
        return kFailed;
    }
    if (drive.write_protect) {
        say(std::string("The diskette in drive ") + letter +
            ": is write-protected.  Nothing was formatted.\r\n");
        return kFailed;
    }

    const format::Layout layout = format::layout_of(tracks, sectors);
    say("Formatting " + std::to_string(tracks) + " tracks, " + std::to_string(sectors) +
        " sectors per track...\r\n");
    std::string error;
    if (!machine::reformat_diskette(machine::process().config, request.drive,
                                    {layout.sectors_per_cluster, layout.clusters}, error)) {
        say("Format failed: " + error + "\r\n");
        return kFailed;
    }
    int64_t system_bytes = 0;
    if (request.system) {
        system_bytes = format::transfer_system(request.drive, layout, error);
        if (system_bytes < 0) {
            say("System transfer failed: " + error + "\r\n");
            return kFailed;
        }
    }
    say("The diskette is formatted.\r\n");
    if (request.system) say("System files written.\r\n");
    say("\r\n");
    say_bytes(layout.total_bytes(), "in all");
    if (request.system) say_bytes(system_bytes, "taken by the system files");
    say_bytes(layout.total_bytes() - system_bytes, "free");
    return kFormatted;
}

}  // namespace

int dos_main(int argc, char* argv[]) {
    Request request;
    if (!read_request(argc, argv, request)) return kFailed;
    return format_drive(request);
}
