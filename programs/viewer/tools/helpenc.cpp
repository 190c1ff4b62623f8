// helpenc: writes the encoded help file that the viewer reads with a topic ending in
// "*".
//
//   helpenc INPUT.TXT OUTPUT.HLP
//
// The input is a plain text file; its lines are split as the viewer splits a plain
// file, so that the encoded file shows exactly the same screens as its source.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "programs/viewer/tools/help_encoder.h"
#include "virtual_pc/machine/host_file.h"

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::cerr << "usage: helpenc INPUT OUTPUT\n";
        return 2;
    }
    std::string text;
    if (!machine::read_host_file(argv[1], text)) {
        std::cerr << "helpenc: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::string encoded, error;
    if (!helpenc::encode(text, encoded, error)) {
        std::cerr << "helpenc: " << argv[1] << ": " << error << "\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(encoded.data(), static_cast<std::streamsize>(encoded.size()));
    out.close();
    if (!out) {
        std::cerr << "helpenc: cannot write " << argv[2] << "\n";
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
