// The start of a DOS program on a real DOS: argv from the program's path and its
// command tail, then dos_main; its result is the exit code (the runtime ends the
// program through DOS with it).
#include <string>
#include <vector>

#include "interface/crt/crt.h"
#include "interface/dos/dos.h"
#include "real_dos/runtime/runtime.h"

extern "C" int __orvale_main() {
    std::vector<std::string> args;
    args.push_back(dos::program_path());
    for (auto& a : crt::split_tail(dos::command_tail())) args.push_back(std::move(a));
    std::vector<char*> pointers;
    for (auto& a : args) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    return dos_main(static_cast<int>(args.size()), pointers.data());
}
