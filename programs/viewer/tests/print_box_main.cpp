// PRTBOX.EXE (tests only): the viewer's start-up, one print request at the given
// column, then a key wait so that the box printing leaves behind is on the screen.
//   PRTBOX FILE [TOPIC] [COLUMN]
#include <cstdlib>

#include "interface/bios/bios.h"
#include "interface/crt/crt.h"
#include "programs/viewer/viewer.h"

int dos_main(int argc, char* argv[]) {
    viewer::start_up(argc < 3 ? argc : 3, argv);
    if (argc > 3) viewer::v.column = std::atoi(argv[3]);
    viewer::update_status();
    viewer::print_file();
    bios::read_key();
    viewer::leave();
}
