// TESTPROG.EXE: a small DOS program for the harness's and vpc's own tests. Each
// argument is one step:
//   p:TEXT     write TEXT (and CR LF) to standard output
//   e:TEXT     write TEXT to standard error
//   k          wait for a key and print "key XX" (its character code in hex)
//   w          print "ready" when a key is waiting (without waiting), else "none"
//   c:DIR      change directory (a leading "X:" also selects the drive)
//   x:PROG     run PROG as a child (the rest of the step after a blank is its tail)
//   i:PROG     run PROG in place of this program (likewise; prints the error on failure)
//   b          beep
//   r:warm|cold  reboot through the BIOS reset
//   crash      die of a signal (SIGKILL)
//   loop       never end
//   f          start a host child of its own that leaves the run's process group and
//              lives on (a minute), as a program's own helper might
//   l:TEXT     print TEXT (and CR LF) on the printer, PRN
//   o:PATH     create the file PATH and write "data" to it, leaving it open
//   n:COUNT    make COUNT harmless DOS calls
//   q:N        end with exit code N
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "interface/bios/bios.h"
#include "interface/dos/dos.h"

int dos_main(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        std::string step = argv[i];
        std::string arg = step.size() > 2 ? step.substr(2) : "";
        if (step.rfind("p:", 0) == 0) {
            dos::write_string(arg + "\r\n");
        } else if (step.rfind("e:", 0) == 0) {
            uint32_t done;
            dos::write(dos::STDERR, arg.data(), static_cast<uint32_t>(arg.size()), done);
        } else if (step == "k") {
            int c = dos::read_char_noecho(true);
            char text[16];
            std::snprintf(text, sizeof text, "key %02X\r\n", c & 0xFF);
            dos::write_string(text);
        } else if (step == "w") {
            dos::write_string(dos::char_ready() ? "ready\r\n" : "none\r\n");
        } else if (step.rfind("c:", 0) == 0) {
            if (arg.size() >= 2 && arg[1] == ':') dos::select_drive(arg[0] - 'A');
            if (dos::change_directory(arg) != 0) dos::write_string("cd failed\r\n");
        } else if (step.rfind("x:", 0) == 0) {
            size_t blank = arg.find(' ');
            std::string prog = arg.substr(0, blank);
            std::string tail = blank == std::string::npos ? "" : arg.substr(blank);
            int code = -1;
            int rc = dos::exec(prog, tail, code);
            char text[48];
            std::snprintf(text, sizeof text, "child %d %d\r\n", rc, code);
            dos::write_string(text);
        } else if (step.rfind("i:", 0) == 0) {
            size_t blank = arg.find(' ');
            std::string tail = blank == std::string::npos ? "" : arg.substr(blank);
            int rc = dos::exec_replace(arg.substr(0, blank), tail);
            char text[48];
            std::snprintf(text, sizeof text, "in place %d\r\n", rc);
            dos::write_string(text);
        } else if (step == "b") {
            dos::write_char(7);
        } else if (step.rfind("r:", 0) == 0) {
            uint16_t flag = arg == "warm" ? 0x1234 : 0;
            bios::poke(bios::bda::kResetFlag, flag & 0xFF);
            bios::poke(bios::bda::kResetFlag + 1, flag >> 8);
            bios::reset();
        } else if (step == "crash") {
            // Killed outright: no handler (a sanitizer's included) can turn it into an exit.
            std::raise(SIGKILL);
        } else if (step == "f") {
            pid_t child = ::fork();
            if (child == 0) {
                ::setsid();
                ::sleep(60);
                ::_exit(0);
            }
            dos::write_string(child > 0 ? "forked\r\n" : "fork failed\r\n");
        } else if (step.rfind("l:", 0) == 0) {
            std::string line = arg + "\r\n";
            uint32_t done;
            dos::write(dos::STDPRN, line.data(), static_cast<uint32_t>(line.size()), done);
        } else if (step.rfind("o:", 0) == 0) {
            int handle = -1;
            uint32_t done;
            if (dos::create(arg, 0, handle) != 0 || dos::write(handle, "data", 4, done) != 0)
                dos::write_string("create failed\r\n");
        } else if (step == "loop") {
            for (;;) {
            }
        } else if (step.rfind("n:", 0) == 0) {
            int n = std::stoi(arg);
            for (int k = 0; k < n; ++k) dos::get_current_drive();
        } else if (step.rfind("q:", 0) == 0) {
            return std::stoi(arg);
        }
    }
    return 0;
}
