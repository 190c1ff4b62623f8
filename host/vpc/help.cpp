// vpc's help: an example for every option and every command in `vpc --help`,
// `vpc COMMAND --help` and `vpc help [COMMAND]`. The examples are data, added to the
// options that main() declares, so that a new option only needs its line here.
#include <CLI/CLI.hpp>

#include <iostream>

#include "host/vpc/vpc.h"

namespace vpc {
namespace {

struct Example {
    const char* command;   // the subcommand
    const char* option;    // the option's name, or "" for the command itself
    const char* text;
};

const Example kExamples[] = {
    {"init", "", "vpc init /tmp/pc --install 'C:\\ORVALDOS'\n"
                 "  vpc init /tmp/pc --drive A=/tmp/floppy,diskette,absent --set machine.video=mono"},
    {"init", "DIR", "/tmp/pc"},
    {"init", "--drive", "--drive A=/tmp/floppy,diskette,absent  --drive D=/srv/dos,readonly"},
    {"init", "--set", "--set 'drive C.free_clusters=0'  --set machine.clock=fixed:1994-06-15 10:30:00"},
    {"init", "--install", "--install 'C:\\ORVALDOS'"},
    {"run", "", "vpc run --machine /tmp/pc --keys 'Y' --report /tmp/pc/report.json \\\n"
                "      'C:\\ORVALDOS\\FILESCAN.EXE' '*C:\\' '+S*.TXT'\n"
                "  vpc run --machine /tmp/pc --keys '' --png /tmp/sysinfo.png 'C:\\ORVALDOS\\SYSINFO.EXE' /T"},
    {"run", "--machine", "--machine /tmp/pc"},
    {"run", "--keys", "--keys 'Y N \"C:\\WORK\" <Enter> <F10> <Ctrl-Break>'  (--keys '' runs headless)"},
    {"run", "--type-after", "--type-after '40=<Ctrl-Break>'"},
    {"run", "--report", "--report /tmp/pc/report.json"},
    {"run", "--screen", "--screen /tmp/screen.txt"},
    {"run", "--png", "--png /tmp/screen.png"},
    {"run", "--stdout", "--stdout /tmp/out.txt"},
    {"run", "--stderr", "--stderr /tmp/err.txt"},
    {"run", "--timeout", "--timeout 10"},
    {"boot", "", "vpc boot --machine /tmp/pc"},
    {"boot", "--machine", "--machine /tmp/pc"},
    {"screenshot", "", "vpc screenshot --machine /tmp/pc /tmp/screen.png"},
    {"screenshot", "--machine", "--machine /tmp/pc"},
    {"screenshot", "FILE", "/tmp/screen.png"},
    {"demo", "", "vpc demo      (then type HELP at the C:\\> prompt; EXIT leaves)\n"
                 "  vpc demo --install"},
    {"demo", "--install", "vpc demo --install   (then A:\\SETUP at the prompt)"},
    {"help", "", "vpc help run"},
    {"help", "COMMAND", "run"},
};

CLI::App* subcommand(CLI::App& app, const std::string& name) {
    for (CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; }))
        if (sub->get_name() == name) return sub;
    return nullptr;
}

}  // namespace

void describe_commands(CLI::App& app, std::string& help_topic) {
    CLI::App* help = app.add_subcommand("help", "show every option of vpc or of one command, with examples");
    help->add_option("COMMAND", help_topic, "the command: init, run, boot, screenshot or demo");
    std::string overview = "\nExamples:\n";
    for (const Example& e : kExamples) {
        CLI::App* sub = subcommand(app, e.command);
        if (!sub) continue;
        if (*e.option == '\0') {
            sub->footer(std::string("\nExample:\n  ") + e.text);
            if (std::string(e.command) != "help") overview += std::string("  ") + e.text + "\n";
            continue;
        }
        for (CLI::Option* o : sub->get_options())
            if (o->check_name(e.option)) o->description(o->get_description() + "\n  e.g. " + e.text);
    }
    overview += "\nvpc help COMMAND shows a command's options; the manual page is vpc(1); machine.ini,\n"
                "the key tokens and the report are described in docs/machine.md.";
    app.footer(overview);
}

bool help_requested(const CLI::App& app) {
    for (const CLI::App* sub : app.get_subcommands())
        if (sub->get_name() == "help") return true;
    return false;
}

int show_help(CLI::App& app, const std::string& topic) {
    if (topic.empty()) {
        std::cout << app.help();
        return 0;
    }
    CLI::App* sub = topic == "help" ? nullptr : subcommand(app, topic);
    if (!sub) {
        std::cerr << "vpc: help: no command '" << topic << "'; the commands are init, run, boot, screenshot and demo\n";
        return 2;
    }
    std::cout << sub->help();
    return 0;
}

}  // namespace vpc
