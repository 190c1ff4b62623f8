// GOTODIR: makes a directory the current one, switching the current drive when it lies
// on another drive. DOS keeps both after the program ends, so the change lasts.
//
// A directory that does not exist is offered for creation; on Yes $KIPMAR$.EXE from
// this program's own directory runs in its place in move mode (the full target path,
// "*", "$") and its exit code ends the request.
//
// Exit codes: 0 after "Move successful." and when the marker is missing; 1 after every
// error message.
#pragma once

#include <string>

namespace gotodir {

struct Run {
    int start_drive = 0;  // the current drive at start-up (0 = A:)
    std::string target;  // the argument upper-cased, then its full form
    bool exists = false;  // the path check found the target as a directory
};
extern Run run;

// create_offer.cpp: asks whether to create the missing target and hands over to
// $KIPMAR$; does not return.
[[noreturn]] void offer_creation();

}  // namespace gotodir
