// SETUP: installs Orvale DOS from the distribution diskette on a hard disk.
//
// The run is linear: the installation scene, the main menu, the welcome question, the
// choice of drive, the copy (every installation archive unpacked by $TOBRIN$ into
// X:\ORVALDOS), the lexicon put in place, the PATH revised by $DORVAN$ in install
// mode, and the offer of a warm reboot through $REBOOT$. Every way out is the end
// window (exit code 0), the error window (exit code 1) or the start of $REBOOT$ in
// SETUP's place. The state of a run is global to the program (`run`).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "interface/winkit/winkit.h"

namespace setup {

// How the product directory was found.
enum InstallState : int {
    INSTALL_NEW = 0,  // made by this run
    INSTALL_EXISTING = 1,  // it was there
    INSTALL_CONFIGURED = 2,  // it was there and holds CONFIG.DTA
};

// The end messages and the error numbers.
enum EndMessage : int { END_NOT_INSTALLED = 0, END_REBOOT_LATER = 2, END_INSTALLED = 3 };
enum ErrorNumber : int {
    ERROR_NONE = 0,
    ERROR_WINDOW = 1,
    ERROR_NO_SPACE = 2,
    ERROR_COPY = 3,
    ERROR_PATH = 4,
    ERROR_PATH_MANUAL = 5,
    ERROR_REBOOT = 6,
    ERROR_MEMORY = 7,
    ERROR_PARAMETERS = 8,
    ERROR_DAMAGED = 9,
    ERROR_TARGET = 10,
    ERROR_BREAK = 11,  // a Ctrl-Break stopped the copy
};

inline constexpr int kProgramArchives = 9;
inline constexpr uint32_t kSpaceNeeded = 400000;  // free bytes a drive must exceed

struct Drive {
    char letter;
    std::string entry;  // " C:", the suggested one with " - SUGGESTED"
};

// A member as the archive lists it.
struct Member {
    std::string name;
    uint32_t size;
    uint16_t crc;
};

struct Run {
    std::string source;  // SETUP's own directory, ending with a backslash
    std::vector<Drive> drives;  // drives with enough space, in drive order
    int suggested = 0;  // index into drives
    char target_drive = 'C';
    std::string target;  // "C:\ORVALDOS"
    InstallState state = INSTALL_NEW;
    winkit::SavedScreen saved;
    bool copying = false;  // the archives are being unpacked
    bool broken = false;  // a Ctrl-Break came while they were
};
extern Run run;

// --- scene.cpp: the scene, the main menu and the welcome -----------------------------
void draw_scene();
// Each returns only when the user goes on; otherwise the run ends with end message 0.
void main_menu();
void welcome();

// --- drives.cpp: the drive search and the drive menu --------------------------------
void find_drives();  // error 2 when no drive has enough space
void choose_drive();

// --- install.cpp: the product directory, the archives, the lexicon ------------------
void install_files();
void place_lexicon();

// --- verify.cpp: the archives' members, and what the product directory holds --------
// The members the archive lists, in order; false when its headers cannot be read.
bool list_members(const std::string& archive, std::vector<Member>& members);
// The member's file is in the product directory with its size and CRC-16.
bool installed_intact(const Member& member);
// Every member of the archive decodes to its size and CRC-16, and the archive ends
// with its end byte: the archive itself is sound, whatever the product directory holds.
bool archive_sound(const std::string& archive);

// --- the scene kept clean; the Ctrl-Break handler (main.cpp) --------------------------
// Runs `step` (DOS calls, another program) and then puts the screen back as it was
// before: DOS's "^C" after a Ctrl-Break and whatever another program writes (the
// extractor's warnings) never stay on the scene.
template <typename Step>
auto quietly(Step step) {
    const winkit::SavedScreen screen = winkit::save_screen();
    auto result = step();
    winkit::restore_screen(screen);
    return result;
}
// The Ctrl-Break handler: never the end of SETUP (DOS would end it with exit code 0
// and the scene left on the screen). During the copy it is noted, and the copy stops
// with error 11 after the step under way; elsewhere it is ignored.
bool on_ctrl_break();

// --- path.cpp: the PATH revision and the reboot ---------------------------------------
void revise_path();  // ends with end message 3 when the directory was in PATH
void offer_reboot();

// --- ends.cpp: the end and error windows --------------------------------------------
[[noreturn]] void end_with(EndMessage message);
[[noreturn]] void fail_with(ErrorNumber error);
// Opens a window or, failing that, ends with error 1.
void open_or_fail(winkit::Window& window, const winkit::WindowSpec& spec);
winkit::WindowSpec window_spec(int top, int left, int bottom, int right, uint8_t border, uint8_t interior,
                               bool shadow = true, winkit::Border kind = winkit::Border::single);

}  // namespace setup
