// A stand-in command interpreter for the tests: writes the command tail it was given to
// C:\TAIL.TXT and ends with exit code 42, so that a test sees exactly what fmtdisk
// asked the interpreter to run and that the interpreter's result comes back.
#include <cstdint>
#include <string>

#include "interface/crt/crt.h"
#include "interface/dos/dos.h"

int dos_main(int, char*[]) {
    int handle = -1;
    if (dos::create("C:\\TAIL.TXT", 0, handle) != dos::OK) return 1;
    const std::string& tail = dos::command_tail();
    uint32_t done = 0;
    dos::write(handle, tail.data(), static_cast<uint32_t>(tail.size()), done);
    dos::close(handle);
    return 42;
}
