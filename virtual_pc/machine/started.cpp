// The record of the programs a run starts. One line per event, fields separated by
// blanks; texts are written in hexadecimal after an "x" so that any byte (blanks, tabs
// and line ends in a tail included) survives:
//   S PID HOW xPATH xTAIL     a program starts in host process PID
//   F PID                     that start failed
//   E PID CODE                the program PID ran last ended with CODE
#include "virtual_pc/machine/started.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "interface/text/text.h"
#include "virtual_pc/machine/process.h"
#include "virtual_pc/machine/run_files.h"
#include "virtual_pc/machine/state.h"

namespace machine {
namespace {

bool recording() {
    State* s = current_state();
    return s && s->record == 1 && attached();
}

void append_line(const std::string& line) {
    std::string path = run_file(run_files::kPrograms);
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        record_write_failed(errno);
        return;
    }
    // One write per line: lines of several processes never mix.
    ssize_t w = ::write(fd, line.data(), line.size());
    if (w != static_cast<ssize_t>(line.size())) record_write_failed(w < 0 ? errno : ENOSPC);
    ::close(fd);
}

std::string hex(const std::string& text) {
    static const char kHex[] = "0123456789abcdef";
    std::string out = "x";
    for (unsigned char c : text) {
        out += kHex[c >> 4];
        out += kHex[c & 0x0F];
    }
    return out;
}

// The bytes of a field that `hex` wrote (a damaged digit reads as 0).
std::string unhex(const std::string& field) {
    auto digit = [](char c) { return std::max(hex_digit(c), 0); };
    std::string out;
    for (size_t i = 1; i + 1 < field.size(); i += 2)
        out += static_cast<char>(digit(field[i]) << 4 | digit(field[i + 1]));
    return out;
}

}  // namespace

void record_start(const std::string& how, const std::string& path, const std::string& tail) {
    if (!recording()) return;
    append_line("S " + std::to_string(::getpid()) + " " + how + " " + hex(path) + " " + hex(tail) + "\n");
}

void record_start_failed() {
    if (!recording()) return;
    append_line("F " + std::to_string(::getpid()) + "\n");
}

void record_exit(int pid, int code) {
    if (!recording()) return;
    append_line("E " + std::to_string(pid) + " " + std::to_string(code) + "\n");
}

std::vector<StartedProgram> read_started(const std::string& file) {
    std::vector<StartedProgram> programs;
    std::vector<std::string> pids;  // the host process of each entry
    std::ifstream in(file);
    std::string line;
    // The entry that host process `pid` started last, or -1.
    auto last_of = [&](const std::string& pid) {
        for (size_t i = pids.size(); i-- > 0;)
            if (pids[i] == pid) return static_cast<int>(i);
        return -1;
    };
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string kind, pid;
        fields >> kind >> pid;
        if (kind == "S") {
            std::string how, path, tail;
            fields >> how >> path >> tail;
            if (path.empty() || path[0] != 'x' || tail.empty() || tail[0] != 'x') continue;
            programs.push_back({unhex(path), unhex(tail), how, std::nullopt});
            pids.push_back(pid);
        } else if (kind == "F") {
            int i = last_of(pid);
            if (i < 0 || programs[static_cast<size_t>(i)].exit_code) continue;
            programs.erase(programs.begin() + i);
            pids.erase(pids.begin() + i);
        } else if (kind == "E") {
            int code = 0;
            if (!(fields >> code)) continue;
            int i = last_of(pid);
            if (i >= 0 && !programs[static_cast<size_t>(i)].exit_code)
                programs[static_cast<size_t>(i)].exit_code = code;
        }
    }
    return programs;
}

}  // namespace machine
