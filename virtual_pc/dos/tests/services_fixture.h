// What the tests of the DOS services share: the test process attaches itself to a
// throw-away machine and calls the services as if it were a DOS program (class Dos), a
// critical-error handler that answers as a test scripts it, and the screen's rows.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "interface/bios/bios.h"
#include "interface/dos/dos.h"
#include "testing/harness/harness.h"
#include "virtual_pc/dos/internal.h"
#include "virtual_pc/machine/process.h"

namespace dos_test {

namespace fs = std::filesystem;

inline std::vector<int> critical_codes;
inline std::vector<int> critical_drives;
inline std::vector<int> answers;  // handed out in order; the last one repeats

inline int scripted_handler(const dos::CriticalError& e) {
    critical_codes.push_back(e.code);
    critical_drives.push_back(e.drive);
    size_t i = critical_codes.size() - 1;
    return answers.empty() ? dos::CRIT_FAIL : answers[std::min(i, answers.size() - 1)];
}

// A Ctrl-Break handler that counts the breaks and lets the program go on.
inline int breaks_seen = 0;
inline bool go_on() {
    ++breaks_seen;
    return true;
}

class Dos : public ::testing::Test {
protected:
    harness::Machine m;

    void attach() {
        setenv("VPC_MACHINE", m.dir().c_str(), 1);
        setenv("VPC_PROGRAM", "C:\\TEST.EXE", 1);
        setenv("VPC_TAIL", " ARGS", 1);
        setenv("VPC_DOSENV", "COMSPEC=C:\\COMMAND.COM\x1fPATH=C:\\DOS", 1);
        std::string error;
        ASSERT_TRUE(machine::attach(error)) << error;
        dos::set_critical_handler(nullptr);
        dos::set_break_handler(nullptr);
        critical_codes.clear();
        critical_drives.clear();
        answers.clear();
    }

    void handler(std::vector<int> a) {
        answers = std::move(a);
        critical_codes.clear();
        critical_drives.clear();
        dos::set_critical_handler(scripted_handler);
    }

    std::string host(const char* dos_path) const { return m.host_path(dos_path); }

    // Every entry of a search as "NAME attr".
    std::vector<std::string> list(const char* pattern, uint8_t mask, int* error = nullptr) {
        std::vector<std::string> out;
        dos::Search s;
        dos::DirEntry e;
        int rc = dos::find_first(pattern, mask, s, e);
        if (error) *error = rc;
        for (; rc == 0; rc = dos::find_next(s, e)) {
            char b[8];
            std::snprintf(b, sizeof b, " %02X", e.attr);
            out.push_back(e.name + b);
        }
        return out;
    }

    static std::string screen_row(int row) {
        const uint8_t* v = bios::video_memory();
        std::string s;
        for (int c = 0; c < 80; ++c) s += static_cast<char>(v[(row * 80 + c) * 2]);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }

    static std::string xattr_text(const std::string& path) {
        char b[32] = {};
        ssize_t n = getxattr(path.c_str(), "user.DOSATTRIB", b, sizeof b - 1);
        return n > 0 ? std::string(b, static_cast<size_t>(n)) : "";
    }
};

}  // namespace dos_test
