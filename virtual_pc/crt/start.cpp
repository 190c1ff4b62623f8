// Program start-up: attach to the machine, build argv from the command tail, run
// dos_main and end through DOS with its result.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "interface/crt/crt.h"
#include "interface/dos/dos.h"
#include "virtual_pc/machine/process.h"

int main(int argc, char** argv) {
    std::string error;
    if (!machine::attach(error)) {
        const char* self = argc > 0 ? std::strrchr(argv[0], '/') : nullptr;
        const char* name = self ? self + 1 : (argc > 0 ? argv[0] : "PROGRAM.EXE");
        std::fprintf(stderr,
                     "%s is a DOS program of Orvale DOS: run it on a virtual PC with "
                     "vpc run [--machine DIR] 'C:\\PATH\\%s' [ARG...]%s%s\n",
                     name, name, error == "not started through vpc" ? "" : " (",
                     error == "not started through vpc" ? "" : (error + ")").c_str());
        return 1;
    }
    machine::Process& p = machine::process();
    p.state->running_pid.store(static_cast<int32_t>(getpid()));
    std::vector<std::string> args;
    // The program sees its name and arguments as the machine recorded them, not the host's argv,
    // which serves only for the message above.
    args.push_back(p.program);
    for (auto& a : crt::split_tail(p.tail)) args.push_back(a);
    std::vector<char*> ptrs;
    // Taken only once args is complete: another push_back could move the strings, and a short
    // string keeps its characters inside itself, so earlier pointers would dangle.
    for (auto& a : args) ptrs.push_back(a.data());
    // argv[argc] is a null pointer, as C programs expect; it is not part of the count passed on.
    ptrs.push_back(nullptr);
    int rc = dos_main(static_cast<int>(args.size()), ptrs.data());
    dos::exit(rc);
}
