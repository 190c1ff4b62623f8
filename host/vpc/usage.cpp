// The usage text that every refusal of vpc's options ends with, and the usage line of
// each command's help.
#include <iostream>

#include "host/vpc/vpc.h"

namespace vpc {
namespace {

struct Usage {
    const char* command;  // "" for vpc itself
    const char* line;  // what follows "vpc": the options, then what comes after them
};

const Usage kUsage[] = {
    {"", "[--version] [--help] COMMAND [OPTIONS] [ARGS...]"},
    {"init", "init [OPTIONS] DIR"},
    {"run", "run [OPTIONS] PROGRAM [ARGS...]"},
    {"boot", "boot [OPTIONS]"},
    {"screenshot", "screenshot [OPTIONS] FILE"},
    {"eject", "eject [OPTIONS] [DRIVE]"},
    {"insert", "insert [OPTIONS] [DRIVE] [IMAGE]"},
    {"demo", "demo [--install]"},
    {"help", "help [COMMAND]"},
    {"version", "version"},
};

}  // namespace

std::string usage_line(const std::string& command) {
    for (const Usage& u : kUsage)
        if (command == u.command) return std::string("vpc ") + u.line;
    return "vpc " + command + " [OPTIONS]";
}

std::string version_text() { return std::string("vpc (Orvale DOS) ") + ORVALE_VERSION; }

int usage_failure() {
    std::cerr << "usage: vpc init [--drive L=HOSTDIR[,FLAG...]]... [--set SECTION.KEY=VALUE]...\n"
                 "                [--install DOSDIR] DIR\n"
                 "       vpc boot [--machine DIR]\n"
                 "       vpc run  [--machine DIR] [--keys KEYS] [--type-after N=KEYS]...\n"
                 "                [--timeout SECONDS] [--report FILE] [--screen FILE] [--png FILE]\n"
                 "                [--stdout FILE] [--stderr FILE] PROGRAM [ARGS...]\n"
                 "       vpc screenshot [--machine DIR] FILE\n"
                 "       vpc eject [--machine DIR] [DRIVE]\n"
                 "       vpc insert [--machine DIR] [DRIVE] [IMAGE]\n"
                 "       vpc demo [--install]\n"
                 "       vpc help [COMMAND]          every option, with examples\n"
                 "       vpc version\n";
    return 2;
}

}  // namespace vpc
