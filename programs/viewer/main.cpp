// $VIEWER$.EXE: start-up, then the key loop until F10 or Esc. Always exit code 0.
#include "interface/crt/crt.h"
#include "programs/viewer/viewer.h"

int dos_main(int argc, char* argv[]) {
    viewer::start_up(argc, argv);
    viewer::key_loop();
}
