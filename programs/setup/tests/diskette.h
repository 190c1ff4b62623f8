// Distribution diskettes for SETUP's tests, small and made to order: SETUP.EXE and
// $TOBRIN$.EXE as built, OV-HELP.INS, OV-DATA.INS and program archives packed with the
// system's own archiver. OVPROG01.INS holds PROG01.TXT, ... OVPROG09.INS holds
// PROG09.TXT; the real $DORVAN$ and $REBOOT$ come in OVPROG02.INS and OVPROG03.INS so
// that SETUP can run them from the product directory.
#pragma once

#include <string>
#include <vector>

#include "testing/harness/harness.h"

namespace setup_test {

struct DisketteSpec {
    std::string dir = "A:\\";  // where the diskette's files go (a DOS directory)
    int program_archives = 9;
    bool lexicon = true;  // OV-DATA.INS holds LEXICON.DAT
    int damaged = 0;  // this OVPROGnn.INS gets a wrong header checksum
    int damaged_data = 0;  // this OVPROGnn.INS has a changed byte in its first member's data
    int cut_short = 0;  // this OVPROGnn.INS loses its last bytes and its end byte
    bool missing_help = false;  // no OV-HELP.INS
    bool extractor = true;  // $TOBRIN$.EXE on the diskette
    int bad_crc = 0;  // this OVPROGnn.INS stores a wrong CRC for PROGnn.TXT
    int more_bad_crc = 0;  // and for this many more members of its own
    int outside_name = 0;  // this OVPROGnn.INS holds a member named ..\OUT.TXT
    bool shell_as_path_editor = false;  // $DORVAN$.EXE is COMMAND.COM: it waits at its prompt
};

void make_diskette(harness::Machine& m, const DisketteSpec& spec = {});

// What PROGnn.TXT holds.
std::string program_text(int n);

}  // namespace setup_test
