// ASK: a request in English. Alone it opens the command editor (CMDLINE); with words it
// hands them to the interpreter ($) directly, as the editor would after Enter: the
// words, then the end marker "!". Both are found as the prompt finds programs.
#include "programs/command/shell.h"

namespace command {

int cmd_ask(std::string_view args) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < args.size()) {
        while (i < args.size() && (args[i] == ' ' || args[i] == '\t')) ++i;
        size_t start = i;
        while (i < args.size() && args[i] != ' ' && args[i] != '\t') ++i;
        if (i > start) words.emplace_back(args.substr(start, i - start));
    }
    if (words.empty()) return run_external("CMDLINE", "", false);
    std::string tail;
    for (const std::string& w : words) tail += " " + w;
    tail += " !";
    return run_external("$", tail, false);
}

}  // namespace command
