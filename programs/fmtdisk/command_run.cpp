// The run of FORMAT through COMSPEC /C.
#include "programs/fmtdisk/command_run.h"

#include "interface/dos/dos.h"

namespace fmtdisk {

int run_through_interpreter(const std::string& command) {
    const std::string interpreter = dos::get_env("COMSPEC");
    if (interpreter.empty() || command.size() > kMaxCommand) return -1;
    int exit_code = 0;
    if (dos::exec(interpreter, " /C " + command, exit_code) != dos::OK) return -1;
    return exit_code;
}

}  // namespace fmtdisk
