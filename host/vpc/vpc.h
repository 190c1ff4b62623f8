// The vpc launcher's commands.
#pragma once

#include <string>
#include <vector>

namespace CLI {
class App;
}
namespace machine {
struct State;
}

namespace vpc {

struct InitOptions {
    std::string dir;
    std::vector<std::string> drives;  // L=HOSTDIR[,diskette][,absent][,unformatted][,readonly]
    std::vector<std::string> sets;  // SECTION.KEY=VALUE
    std::string install;  // DOS directory, or empty
};

struct RunOptions {
    std::string machine;
    bool keys_given = false;
    std::string keys;
    std::vector<std::string> type_after;  // N=KEYS: typed when the DOS call count reaches N
    std::string report, screen, stdout_file, stderr_file;
    std::string png;  // the final screen as a picture
    double timeout_s = 60;
    bool timeout_given = false;  // an interactive run is bounded only when given
    std::vector<std::string> command;  // program DOS path, then its arguments
};

// Writes the usage text to standard error and gives the exit status of bad options, 2.
int usage_failure();
// The usage line of a command's help ("vpc run [OPTIONS] PROGRAM [ARGS...]"); "" names vpc.
std::string usage_line(const std::string& command);
// "vpc (Orvale DOS) 1.1.0": `vpc --version` and `vpc version`.
std::string version_text();

// help.cpp: examples for every command and option, and `vpc help [COMMAND]` (its
// command name goes to `help_topic`). Called once every command is declared.
void describe_commands(CLI::App& app, std::string& help_topic);
// Gives vpc's help its layout (usage lines of usage_line, 80 columns); called before the
// commands are declared, so that each takes it.
void use_help_layout(CLI::App& app);
bool help_requested(const CLI::App& app);
int show_help(CLI::App& app, const std::string& topic);

int init_machine(const InitOptions& options);
int run_program(const RunOptions& options);
int boot_machine(const std::string& machine);
// Writes the screen a machine shows now as a PNG picture.
int screenshot(const std::string& machine, const std::string& file);
// The demo machine's directory: $ORVALE_DEMO, or $HOME/.orvale/demo.
std::string demo_dir();
int demo();
// vpc demo --install: a fresh machine with DOS alone on C: and the distribution
// diskette in A:, booted.
int demo_install();

// Where the DOS programs are: the build's dos/ beside bin/, or the installed ones.
std::string built_programs_dir();
// The distribution diskette image: the build's diskette/ORVALE.IMG, or the installed one
// when the build's is not there (the build's path then, for messages).
std::string distribution_image();
// Copies every built program into the machine: products into `dos_dir`, COMMAND.COM to
// C:\ and FORMAT.COM to C:\DOS. Returns false with `error` set on failure.
bool install_programs(const std::string& machine_dir, const std::string& dos_dir, std::string& error);

// vpc eject and vpc insert: `words` are the optional drive letter and (to insert) the
// diskette image; the machine may run meanwhile.
int change_diskette(const std::string& machine, bool insert, const std::vector<std::string>& words);
// The front end's diskette key: the first diskette drive's diskette out, or back in.
// `message` says which (or why it failed).
bool toggle_diskette(machine::State& s, std::string& message);

}  // namespace vpc
