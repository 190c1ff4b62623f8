// The C runtime's split of the command tail into arguments.
#include "interface/crt/crt.h"

namespace crt {

std::vector<std::string> split_tail(std::string_view tail) {
    std::vector<std::string> args;
    size_t i = 0;
    while (i < tail.size()) {
        while (i < tail.size() && (tail[i] == ' ' || tail[i] == '\t')) ++i;
        if (i >= tail.size()) break;
        std::string arg;
        bool quoted = false;
        while (i < tail.size() && (quoted || (tail[i] != ' ' && tail[i] != '\t'))) {
            if (tail[i] == '"')
                quoted = !quoted;
            else
                arg += tail[i];
            ++i;
        }
        args.push_back(arg);
    }
    return args;
}

}  // namespace crt
