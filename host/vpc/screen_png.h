// The screen a machine shows as a PNG picture (host/frontend/picture.h draws it).
#pragma once

#include <string>

namespace machine {
struct State;
}

namespace vpc {

// Below the machine directory: where the front end's screenshot key saves pictures.
inline constexpr const char* kScreenshotFolder = "screenshots";
inline constexpr int kMaxScreenshots = 999;

// The screen of `s` (video memory, cursor, mode) as a PNG file at `path`.
bool write_screen_png(const machine::State& s, const std::string& path, std::string& error);

// Saves the screen of `s` as the first free MACHINE_DIR/screenshots/screen-NNN.png
// (001 to 999; an existing picture is never written over) and returns its path; empty
// with `error` set when it cannot be saved.
std::string save_screenshot(const machine::State& s, const std::string& machine_dir, std::string& error);

}  // namespace vpc
