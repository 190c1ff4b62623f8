// The screen of a machine as a PNG file: the picture of `vpc run --png` and `vpc
// screenshot`, and the front end's screenshot key, which saves it under the next free
// name in the machine's screenshots folder.
#include "host/vpc/screen_png.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "host/frontend/picture.h"
#include "virtual_pc/machine/state.h"

namespace vpc {

bool write_screen_png(const machine::State& s, const std::string& path, std::string& error) {
    frontend::Picture picture = frontend::screen_picture(
        s.video, frontend::cursor_look(s.bda), s.bda[machine::bda::kVideoMode] == machine::bda::kModeMono);
    return frontend::write_png(picture, path, error);
}

std::string save_screenshot(const machine::State& s, const std::string& machine_dir, std::string& error) {
    const std::string folder = machine_dir + "/" + kScreenshotFolder;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot make " + folder + " (" + ec.message() + ")";
        return "";
    }
    // The name is taken by creating the file, so that no picture is ever written over.
    for (int n = 1; n <= kMaxScreenshots; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "screen-%03d.png", n);
        const std::string path = folder + "/" + name;
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            error = "cannot make " + path + " (" + std::strerror(errno) + ")";
            return "";
        }
        ::close(fd);
        if (!write_screen_png(s, path, error)) {
            ::unlink(path.c_str());
            return "";
        }
        return path;
    }
    error = folder + " holds " + std::to_string(kMaxScreenshots) + " screenshots already";
    return "";
}

}  // namespace vpc
