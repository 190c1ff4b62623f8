// `vpc screenshot`: draws the screen a machine shows now (also while another vpc runs
// it: the picture only reads the shared state).
#include <filesystem>
#include <iostream>

#include "host/vpc/screen_png.h"
#include "host/vpc/session.h"
#include "host/vpc/vpc.h"
#include "virtual_pc/machine/process.h"

namespace vpc {

int screenshot(const std::string& given, const std::string& file) {
    std::string dir = machine_dir(given);
    if (dir.empty()) return usage_failure();
    if (!std::filesystem::exists(dir + "/machine.ini")) {
        std::cerr << "vpc: " << dir << " is not a machine (no machine.ini); make one with vpc init\n";
        return 1;
    }
    std::string error;
    if (!machine::attach_tool(dir, error)) {
        std::cerr << "vpc: " << error << "\n";
        return 1;
    }
    if (!write_screen_png(*machine::process().state, file, error)) {
        std::cerr << "vpc: screenshot: " << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace vpc
