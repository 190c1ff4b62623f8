// The usage text that every refusal of vpc's options ends with.
#include <iostream>

#include "host/vpc/vpc.h"

namespace vpc {

int usage_failure() {
    std::cerr << "usage: vpc init DIR [--drive L=HOSTDIR[,diskette][,absent][,unformatted][,readonly]]...\n"
                 "                [--set SECTION.KEY=VALUE]... [--install 'C:\\ORVALDOS']\n"
                 "       vpc boot [--machine DIR]\n"
                 "       vpc run  [--machine DIR] [--keys KEYS] [--report FILE] [--screen FILE]\n"
                 "                [--png FILE] [--stdout FILE] [--stderr FILE] [--timeout S] [--type-after N=KEYS]...\n"
                 "                'C:\\PATH\\PROG.EXE' [ARG...]\n"
                 "       vpc screenshot [--machine DIR] FILE\n"
                 "       vpc demo [--install]\n"
                 "       vpc help [COMMAND]          every option, with examples\n";
    return 2;
}

}  // namespace vpc
