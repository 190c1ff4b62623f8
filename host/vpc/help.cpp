// vpc's help: an example for every option and every command in `vpc --help`,
// `vpc COMMAND --help` and `vpc help [COMMAND]`. The examples are data, added to the
// options that main() declares, so that a new option only needs its line here.
#include <CLI/CLI.hpp>

#include <iostream>

#include "host/vpc/vpc.h"

namespace vpc {
namespace {

struct Example {
    const char* command;  // the subcommand
    const char* option;  // the option's name, or "" for the command itself
    const char* text;
};

// Each example works as it stands when pasted into a shell, and each line of the help
// fits 80 columns.
const Example kExamples[] = {
    {"init", "",
     "vpc init /tmp/pc --install 'C:\\ORVALDOS'\n"
     "  vpc init /tmp/pc --drive A=/tmp/floppy,diskette,absent \\\n"
     "      --set machine.video=mono"},
    {"init", "DIR", "/tmp/pc"},
    {"init", "--drive", "--drive A=/tmp/floppy,diskette,absent\n  e.g. --drive D=/srv/dos,readonly"},
    {"init", "--set",
     "--set 'drive C.free_clusters=0'\n  e.g. --set 'machine.clock=fixed:1994-06-15 10:30:00'"},
    {"init", "--install", "--install 'C:\\ORVALDOS'"},
    {"run", "",
     "vpc run --machine /tmp/pc --keys 'Y' --report /tmp/pc/report.json \\\n"
     "      'C:\\ORVALDOS\\FILESCAN.EXE' '*C:\\' '+S*.TXT'\n"
     "  vpc run --machine /tmp/pc --keys '' --png /tmp/sysinfo.png \\\n"
     "      'C:\\ORVALDOS\\SYSINFO.EXE' /T\n"
     "  vpc run --machine /tmp/pc --keys '' 'C:\\ORVALDOS\\SYSINFO.EXE' /T"},
    {"run", "--machine", "--machine /tmp/pc"},
    {"run", "--keys", "--keys 'Y \"C:\\WORK\" <Enter> <Ctrl-Break>'\n  e.g. --keys ''   (headless, no keys)"},
    {"run", "--type-after", "--type-after '40=<Ctrl-Break>'"},
    {"run", "--report", "--report /tmp/pc/report.json\n  e.g. --report -   (standard output)"},
    {"run", "--screen", "--screen /tmp/screen.txt\n  e.g. --screen -   (standard output)"},
    {"run", "--png", "--png /tmp/screen.png"},
    {"run", "--stdout", "--stdout /tmp/out.txt"},
    {"run", "--stderr", "--stderr /tmp/err.txt"},
    {"run", "--timeout", "--timeout 10"},
    {"boot", "", "vpc boot --machine /tmp/pc"},
    {"boot", "--machine", "--machine /tmp/pc"},
    {"screenshot", "", "vpc screenshot --machine /tmp/pc /tmp/screen.png"},
    {"screenshot", "--machine", "--machine /tmp/pc"},
    {"screenshot", "FILE", "/tmp/screen.png"},
    {"eject", "", "vpc eject --machine /tmp/pc A:"},
    {"eject", "--machine", "--machine /tmp/pc"},
    {"eject", "DRIVE", "A:"},
    {"insert", "", "vpc insert --machine /tmp/pc A:"},
    {"insert", "--machine", "--machine /tmp/pc"},
    {"insert", "DRIVE", "A:"},
    {"demo", "",
     "vpc demo      (then type HELP at the C:\\> prompt; EXIT leaves)\n"
     "  vpc demo --install"},
    {"demo", "--install", "vpc demo --install   (then A:\\SETUP)"},
    {"help", "", "vpc help run"},
    {"help", "COMMAND", "run"},
    {"version", "", "vpc version"},
};

constexpr std::size_t kOptionColumn = 26;

// CLI11's layout with vpc's usage lines: what follows the options is named.
class Layout : public CLI::Formatter {
public:
    std::string make_usage(const CLI::App* app, std::string) const override {
        return "Usage: " + usage_line(app->get_parent() ? app->get_name() : "") + "\n";
    }
};

CLI::App* subcommand(CLI::App& app, const std::string& name) {
    for (CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; }))
        if (sub->get_name() == name) return sub;
    return nullptr;
}

}  // namespace

void use_help_layout(CLI::App& app) {
    auto layout = std::make_shared<Layout>();
    layout->column_width(kOptionColumn);
    app.formatter(layout);
}

void describe_commands(CLI::App& app, std::string& help_topic) {
    CLI::App* help = app.add_subcommand("help", "every option of vpc or of one command, with examples");
    help->add_option("COMMAND", help_topic,
                     "init, run, boot, screenshot, eject, insert, demo, help\nor version")
        ->type_name("COMMAND");
    std::string overview = "\nExamples:\n";
    for (const Example& e : kExamples) {
        CLI::App* sub = subcommand(app, e.command);
        if (!sub) continue;
        if (*e.option == '\0') {
            sub->footer(std::string("\nExample:\n  ") + e.text + "\n" + sub->get_footer());
            if (std::string(e.command) != "help") overview += std::string("  ") + e.text + "\n";
            continue;
        }
        for (CLI::Option* o : sub->get_options())
            if (o->check_name(e.option)) o->description(o->get_description() + "\n  e.g. " + e.text);
    }
    overview +=
        "\nvpc help COMMAND shows a command's options; the manual page is vpc(1);\n"
        "machine.ini, the key tokens and the report are described in docs/machine.md.\n";
    app.footer(overview);
}

bool help_requested(const CLI::App& app) {
    for (const CLI::App* sub : app.get_subcommands())
        if (sub->get_name() == "help") return true;
    return false;
}

int show_help(CLI::App& app, const std::string& topic) {
    if (topic.empty()) {
        // vpc's own help, with the list of commands (help() would show the help command's).
        std::cout << app.get_formatter()->make_help(&app, app.get_name(), CLI::AppFormatMode::Normal);
        return 0;
    }
    CLI::App* sub = subcommand(app, topic);
    if (!sub) {
        std::cerr << "vpc: help: no command '" << topic
                  << "'; the commands are init, run, boot, screenshot, eject, insert, demo,\n"
                     "help and version\n";
        return 2;
    }
    std::cout << sub->help();
    return 0;
}

}  // namespace vpc
