// Running a host shell command line and reading its output.
#include "testing/harness/shell.h"

#include <sys/wait.h>

#include <cstdio>

namespace harness {

ShellOutput shell(const std::string& command) {
    ShellOutput o;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return o;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) o.out.append(buffer, n);
    const int status = ::pclose(p);
    o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return o;
}

}  // namespace harness
