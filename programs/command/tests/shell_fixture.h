// A throw-away machine with COMMAND.COM in C:\ and a second copy of it on PATH
// (C:\TOOLS\SHELL2.COM), the program whose exit code a test sets: "SHELL2 /C NOSUCH"
// ends with 1, "SHELL2 /C REM" with 0.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "testing/harness/harness.h"

namespace command_test {

inline const char* kShell = "C:\\COMMAND.COM";

class ShellTest : public ::testing::Test {
protected:
    harness::Machine m;
    ShellTest() {
        m.install_program("COMMAND.COM", kShell);
        m.install_program("COMMAND.COM", "C:\\TOOLS\\SHELL2.COM");
        m.env("PATH", "C:\\TOOLS");
        m.make_dir("C:\\WORK");
    }
    harness::Result shell_c(const std::string& command, std::string_view keys = "") {
        return m.run(std::string(kShell) + " /C " + command, keys);
    }
};

}  // namespace command_test
