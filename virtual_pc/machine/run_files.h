// The run folder of a machine directory: the files one `vpc run` or `vpc boot` keeps
// while its programs run, written by the DOS and BIOS services and the launcher, read
// by the launcher into its report. The names are the files' names on disk; the next
// run empties them (see vpc's session).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace machine::run_files {

inline constexpr std::string_view kFolder = "run";

inline constexpr std::string_view kStdout = "stdout";  // what the programs wrote to handle 1
inline constexpr std::string_view kStderr = "stderr";  // likewise to handle 2
inline constexpr std::string_view kFrames = "frames";  // the screen at every key wait
inline constexpr std::string_view kPrograms = "programs";  // the programs started (started.h)
inline constexpr std::string_view kStartError = "start_error";  // the DOS error of a failed first start
inline constexpr std::string_view kHostStderr =
    "host_stderr";  // host standard error while the front end draws
inline constexpr std::string_view kTouched = "touched";  // files written and not yet closed (touched.h)

// A frame is the 4000 bytes of video memory, then the cursor's row, its column and
// whether it shows (1 or 0), one byte each.
inline constexpr std::size_t kFrameCursorRow = 4000;
inline constexpr std::size_t kFrameCursorColumn = 4001;
inline constexpr std::size_t kFrameCursorVisible = 4002;
inline constexpr std::size_t kFrameBytes = 4003;

// DIR/run, and DIR/run/NAME, for the machine directory DIR.
inline std::string folder(std::string_view machine_dir) {
    std::string path(machine_dir);
    path += '/';
    path += kFolder;
    return path;
}
inline std::string path(std::string_view machine_dir, std::string_view name) {
    std::string p = folder(machine_dir);
    p += '/';
    p += name;
    return p;
}

}  // namespace machine::run_files
