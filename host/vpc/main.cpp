// vpc: makes, boots and runs the virtual PCs that the Orvale DOS programs run on.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "host/vpc/vpc.h"

int main(int argc, char** argv) {
    CLI::App app{"vpc: the virtual PC of Orvale DOS"};
    app.require_subcommand(1, 1);

    vpc::InitOptions init;
    CLI::App* init_cmd = app.add_subcommand("init", "make a machine directory");
    init_cmd->add_option("DIR", init.dir, "machine directory")->required();
    init_cmd->add_option("--drive", init.drives, "L=HOSTDIR[,diskette][,absent][,unformatted][,readonly]")->allow_extra_args(false);
    init_cmd->add_option("--set", init.sets, "SECTION.KEY=VALUE in machine.ini")->allow_extra_args(false);
    init_cmd->add_option("--install", init.install, "DOS directory for the built programs, e.g. C:\\ORVALDOS");

    vpc::RunOptions run;
    CLI::App* run_cmd = app.add_subcommand("run", "run one DOS program");
    run_cmd->add_option("--machine", run.machine, "machine directory (default $VPC_MACHINE)");
    CLI::Option* keys_opt = run_cmd->add_option("--keys", run.keys, "key tokens typed at key waits");
    run_cmd->add_option("--type-after", run.type_after, "N=KEYS: keys typed when the DOS call count reaches N")->allow_extra_args(false);
    run_cmd->add_option("--report", run.report, "write the JSON report to FILE");
    run_cmd->add_option("--screen", run.screen, "write the final screen rows to FILE");
    run_cmd->add_option("--png", run.png, "write the final screen as a PNG picture to FILE");
    run_cmd->add_option("--stdout", run.stdout_file, "write standard output to FILE");
    run_cmd->add_option("--stderr", run.stderr_file, "write standard error to FILE");
    CLI::Option* timeout_opt = run_cmd->add_option("--timeout", run.timeout_s, "seconds before a run that neither ends nor waits is stopped")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                char* end = nullptr;
                double v = std::strtod(text.c_str(), &end);
                bool ok = !text.empty() && end == text.c_str() + text.size() && v > 0 && v < 1e9;
                return ok ? std::string() : "must be a number of seconds above 0, not '" + text + "'";
            },
            "SECONDS"));
    run_cmd->prefix_command();

    std::string boot_machine;
    CLI::App* boot_cmd = app.add_subcommand("boot", "boot the machine in this terminal");
    boot_cmd->add_option("--machine", boot_machine, "machine directory (default $VPC_MACHINE)");

    std::string shot_machine, shot_file;
    CLI::App* shot_cmd = app.add_subcommand("screenshot", "write the screen a machine shows now as a PNG picture");
    shot_cmd->add_option("--machine", shot_machine, "machine directory (default $VPC_MACHINE)");
    shot_cmd->add_option("FILE", shot_file, "the PNG file")->required();

    bool demo_install = false;
    app.add_subcommand("demo", "make (once) and boot the demo machine in $ORVALE_DEMO, or else $HOME/.orvale/demo")
        ->add_flag("--install", demo_install,
                   "boot a fresh machine with DOS alone on C: and the distribution diskette in A:, to install on");
    std::string help_topic;
    vpc::describe_commands(app, help_topic);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "vpc: " << e.what() << "\n";
        return vpc::usage_failure();
    }

    if (vpc::help_requested(app)) return vpc::show_help(app, help_topic);
    if (*init_cmd) return vpc::init_machine(init);
    if (*run_cmd) {
        run.keys_given = keys_opt->count() > 0;
        run.timeout_given = timeout_opt->count() > 0;
        run.command = run_cmd->remaining();
        if (run.command.empty()) {
            std::cerr << "vpc: run needs the DOS path of a program, e.g. vpc run 'C:\\ORVALDOS\\FILESCAN.EXE'\n";
            return vpc::usage_failure();
        }
        // Options end at the program's DOS path; a word before it that looks like an
        // option is one vpc does not know (no DOS path starts with '-').
        if (run.command[0].size() > 1 && run.command[0][0] == '-') {
            std::cerr << "vpc: run: unknown option " << run.command[0] << "\n";
            return vpc::usage_failure();
        }
        return vpc::run_program(run);
    }
    if (*boot_cmd) return vpc::boot_machine(boot_machine);
    if (*shot_cmd) return vpc::screenshot(shot_machine, shot_file);
    return demo_install ? vpc::demo_install() : vpc::demo();
}
