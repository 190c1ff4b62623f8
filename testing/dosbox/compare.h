// A table of cases run twice, in DOSBox on the real DOS build and on the virtual PC,
// from the same files, at the same fixed moment, and compared cell by cell: exit code,
// cursor, each row's characters and attributes, and the files on drive C: afterwards.
// Rows that depend on the machine are masked case by case, with the reason beside them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "testing/harness/harness.h"

namespace dosbox {

struct CompareCase {
    std::string tail = {};  // the command tail, its leading blank included
    std::string keys = {};  // key tokens as for `vpc run --keys`, separated by blanks
                            // (characters and words of them, <Enter>, <Esc>, the arrows,
                            // <F1>, <Ctrl-Break>, ...: compare.cpp's list)
    std::vector<int> masked_rows = {};  // rows (from 1) left out of the comparison
    std::string why_masked = {};  // what makes those rows differ between machines
    // A Ctrl-Break during the work (0: none): on the virtual PC after its Nth DOS call
    // (`--type-after N=<Ctrl-Break>`), in DOSBox at the program's Nth INT 21h call after
    // the runtime's start (RUNCASE /Bn). The machines count differently (the virtual PC
    // counts the setting of the break and critical-error handlers as calls, the runtime
    // sets them without DOS), so a case gives both.
    int break_at_call = 0, break_at_int21 = 0;
};

// How the DOSBox side runs a table: all cases in one session on one copy of the
// drive (cases that change nothing), or each case in a session of its own on a fresh
// copy (cases that change files).
enum class Sessions { shared, per_case };

// How a table runs besides its cases.
struct Options {
    Sessions sessions = Sessions::shared;
    bool mono = false;  // video mode 7: the virtual PC's monochrome setting, RUNCASE /7
    // Environment lines ("COMSPEC=C:\\COMMAND.COM") of both machines: DOSBox's own
    // (COMSPEC=Z:\\COMMAND.COM, PATH=Z:\\) and the virtual PC's differ.
    std::vector<std::string> env = {};
    // Programs that `setup` installs (install_program) outside C:\ORVALDOS: their DOS
    // path and DOS name. DOSBox gets the real DOS build's there.
    std::vector<std::pair<std::string, std::string>> dos_programs = {};
    // A diskette image attached as DOSBox's A: in place of the folder of the harness's
    // diskette: DOSBox's CMOS shows a diskette drive (type 4, 1.44 MB) only for an image.
    std::string diskette_image = {};
    bool compare_a = false;  // compare the files on drive A: afterwards too (per_case)
    std::vector<std::string> contents = {};  // files on C: whose contents are compared (per_case)
};

// Runs `program` (a DOS path, or a DOS name in C:\ORVALDOS) with each case's tail and
// keys on both machines, their drives made by `setup` (C:, and A:'s diskette), and
// reports every difference as a test failure. Skips the test when DOSBox is not
// installed.
void compare_cases(const std::string& program, const std::function<void(harness::Machine&)>& setup,
                   const std::vector<CompareCase>& cases, const Options& options);
void compare_cases(const std::string& program, const std::function<void(harness::Machine&)>& setup,
                   const std::vector<CompareCase>& cases, Sessions sessions = Sessions::shared);

// The key words of key tokens (characters as the US keyboard makes them, a word as its
// characters, and the named keys); the test fails on a named key it does not know.
std::vector<uint16_t> key_words(const std::string& tokens);

}  // namespace dosbox
