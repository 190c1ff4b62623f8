// From the words of a request to the executor that serves it and its exact command
// line, or to the one sentence that says why the request is not carried out.
//
//   Context context = ...;                        // today, and the disk through callbacks
//   Outcome o = interpret({"delete", "the", "BAK", "files", "in", "C:\\WORK"}, lexicon, context);
//   // o.program == "FILESCAN.EXE", o.tail == " *C:\\WORK +S*.BAK /D"
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "interface/dos/vocabulary.h"
#include "programs/interpreter/lexicon.h"

namespace interpreter {

// What the interpreter needs to know about the machine. The program fills it from DOS;
// tests fill it by hand.
struct Context {
    std::chrono::year_month_day today{std::chrono::year(1994), std::chrono::month(6), std::chrono::day(15)};
    char current_drive = 'C';
    // The fully qualified form of a DOS path, or "" when DOS refuses it.
    std::function<std::string(std::string_view)> full_path;
    // Whether a fully qualified path is an existing directory (a root counts).
    std::function<bool(std::string_view)> is_directory;
    // The drives "everywhere" means: the hard disks from C: on that answer.
    std::function<std::vector<char>()> all_drives;
    // Whether a fully qualified directory holds anything besides "." and "..".
    std::function<bool(std::string_view)> has_entries;
};

struct Outcome {
    bool ok = false;
    std::string program;  // DOS name in the program directory ("FILESCAN.EXE")
    std::string tail;  // command tail: a blank before every argument
    std::string message;  // when not ok: the sentence to show
    // The message answers the request (the list of examples, the request that would do
    // what a question asks about): exit code 0, nothing started.
    bool help = false;
    std::string note;  // when ok: a sentence shown before the program starts
};

// The longest command tail DOS passes.
using dos::kMaxTail;

Outcome interpret(const std::vector<std::string>& words, const Lexicon& lexicon, const Context& context);

// The text broken into rows of at most 79 characters at blanks (a word longer than a
// row stays whole), each ended by CR LF, so that a sentence never breaks inside a word
// on the 80-column screen.
std::string screen_rows(std::string_view text);

}  // namespace interpreter
