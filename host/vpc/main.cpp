// vpc: makes, boots and runs the virtual PCs that the Orvale DOS programs run on.
#include <CLI/CLI.hpp>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "host/vpc/vpc.h"

namespace {

// "-" for an output file is standard output; only one output can be it.
bool outputs_to_standard_output(vpc::RunOptions& run) {
    int dashes = 0;
    for (std::string* file : {&run.report, &run.screen, &run.stdout_file, &run.stderr_file})
        if (*file == "-") {
            *file = "/dev/stdout";
            ++dashes;
        }
    if (run.png == "-") {
        std::cerr << "vpc: --png -: a picture does not go to standard output; name a FILE\n";
        return false;
    }
    if (dashes > 1) {
        std::cerr
            << "vpc: only one of --report, --screen, --stdout and --stderr can be - (standard output)\n";
        return false;
    }
    // A headless run with no output asked for shows its final screen, as a terminal would.
    bool headless =
        run.keys_given || !run.type_after.empty() || !::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO);
    if (headless && run.report.empty() && run.screen.empty() && run.png.empty() && run.stdout_file.empty() &&
        run.stderr_file.empty())
        run.screen = "/dev/stdout";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The host builds that the programs of the DOS build (a diskette image's) run as.
    ::setenv("VPC_PROGRAMS", vpc::built_programs_dir().c_str(), 0);
    CLI::App app{"vpc: the virtual PC of Orvale DOS"};
    vpc::use_help_layout(app);
    app.require_subcommand(1, 1);
    app.set_version_flag("--version", vpc::version_text(), "print vpc's version and exit");

    vpc::InitOptions init;
    CLI::App* init_cmd = app.add_subcommand("init", "make a machine directory, or change one");
    init_cmd->add_option("DIR", init.dir, "machine directory")->required()->type_name("DIR");
    init_cmd
        ->add_option("--drive", init.drives,
                     "a drive: L=HOSTDIR (or L=FILE.IMG, a diskette\n"
                     "image), then ,diskette ,absent ,unformatted\n"
                     "or ,readonly")
        ->allow_extra_args(false)
        ->type_name("L=HOSTDIR[,FLAG]");
    init_cmd->add_option("--set", init.sets, "one machine.ini value")
        ->allow_extra_args(false)
        ->type_name("SECTION.KEY=VALUE");
    init_cmd
        ->add_option("--install", init.install,
                     "DOS directory for the built programs; also\n"
                     "an AUTOEXEC.BAT whose PATH names it")
        ->type_name("DOSDIR");

    vpc::RunOptions run;
    CLI::App* run_cmd = app.add_subcommand("run", "run one DOS program");
    run_cmd->add_option("--machine", run.machine, "machine directory (default $VPC_MACHINE)")
        ->type_name("DIR");
    CLI::Option* keys_opt =
        run_cmd->add_option("--keys", run.keys, "key tokens typed at key waits")->type_name("KEYS");
    run_cmd->add_option("--type-after", run.type_after, "keys typed when the DOS call count reaches N")
        ->allow_extra_args(false)
        ->type_name("N=KEYS");
    run_cmd->add_option("--report", run.report, "write the JSON report to FILE")->type_name("FILE");
    run_cmd->add_option("--screen", run.screen, "write the final screen rows to FILE")->type_name("FILE");
    run_cmd->add_option("--png", run.png, "write the final screen as a PNG picture")->type_name("FILE");
    run_cmd->add_option("--stdout", run.stdout_file, "write standard output to FILE")->type_name("FILE");
    run_cmd->add_option("--stderr", run.stderr_file, "write standard error to FILE")->type_name("FILE");
    CLI::Option* timeout_opt =
        run_cmd
            ->add_option("--timeout", run.timeout_s,
                         "stop a run that neither ends nor waits\n"
                         "for a key (default 60)")
            ->check(CLI::Validator(
                [](std::string& text) -> std::string {
                    char* end = nullptr;
                    double v = std::strtod(text.c_str(), &end);
                    bool ok = !text.empty() && end == text.c_str() + text.size() && v > 0 && v < 1e9;
                    return ok ? std::string() : "must be a number of seconds above 0, not '" + text + "'";
                },
                ""))
            ->type_name("SECONDS");
    run_cmd->prefix_command();
    run_cmd->footer(
        "\nWithout a terminal, or with --keys, the run is headless; with no output\n"
        "option it prints the final screen to standard output.\n");

    std::string boot_machine;
    CLI::App* boot_cmd = app.add_subcommand("boot", "boot the machine in this terminal");
    boot_cmd->add_option("--machine", boot_machine, "machine directory (default $VPC_MACHINE)")
        ->type_name("DIR");
    // The keys of the terminal's front end (host/frontend/keymap.h), for boot and demo.
    const char* terminal_keys =
        "\nIn the terminal, F12 or Ctrl-\\ is Ctrl-Break; Ctrl-F9 ends the session at\n"
        "once (every program of the machine stopped; vpc exits 125); Ctrl-F5 saves\n"
        "the screen as DIR/screenshots/screen-NNN.png.\n";
    boot_cmd->footer(terminal_keys);

    std::string shot_machine, shot_file;
    CLI::App* shot_cmd = app.add_subcommand("screenshot", "write the screen a machine shows now as a PNG");
    shot_cmd->add_option("--machine", shot_machine, "machine directory (default $VPC_MACHINE)")
        ->type_name("DIR");
    shot_cmd->add_option("FILE", shot_file, "the PNG file")->required()->type_name("FILE");

    std::string eject_machine, insert_machine;
    std::vector<std::string> eject_words, insert_words;
    CLI::App* eject_cmd = app.add_subcommand("eject", "take the diskette out of a drive, also while it runs");
    eject_cmd->add_option("--machine", eject_machine, "machine directory (default $VPC_MACHINE)")
        ->type_name("DIR");
    eject_cmd->add_option("DRIVE", eject_words, "the diskette drive (default the first, A:)")
        ->type_name("DRIVE");
    CLI::App* insert_cmd = app.add_subcommand("insert", "put the diskette, or another image, in a drive");
    insert_cmd->add_option("--machine", insert_machine, "machine directory (default $VPC_MACHINE)")
        ->type_name("DIR");
    insert_cmd
        ->add_option("DRIVE", insert_words,
                     "the diskette drive (default the first, A:),\n"
                     "then a diskette image to put in")
        ->type_name("[DRIVE] [IMAGE]");

    bool demo_install = false;
    CLI::App* demo_cmd = app.add_subcommand("demo", "make (once) and boot the demo machine");
    demo_cmd->add_flag("--install", demo_install,
                       "a fresh machine with DOS alone on C: and the\n"
                       "distribution diskette in A:, to install on");
    demo_cmd->footer(std::string("\nThe demo machine is $ORVALE_DEMO, or else $HOME/.orvale/demo.\n") +
                     terminal_keys);
    CLI::App* version_cmd = app.add_subcommand("version", "print vpc's version");
    std::string help_topic;
    vpc::describe_commands(app, help_topic);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion&) {
        std::cout << vpc::version_text() << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "vpc: " << e.what() << "\n";
        return vpc::usage_failure();
    }

    if (vpc::help_requested(app)) return vpc::show_help(app, help_topic);
    if (*version_cmd) {
        std::cout << vpc::version_text() << "\n";
        return 0;
    }
    if (*init_cmd) return vpc::init_machine(init);
    if (*run_cmd) {
        run.keys_given = keys_opt->count() > 0;
        run.timeout_given = timeout_opt->count() > 0;
        run.command = run_cmd->remaining();
        if (run.command.empty()) {
            std::cerr
                << "vpc: run needs the DOS path of a program, e.g. vpc run 'C:\\ORVALDOS\\FILESCAN.EXE'\n";
            return vpc::usage_failure();
        }
        // Options end at the program's DOS path; a word before it that looks like an
        // option is one vpc does not know (no DOS path starts with '-').
        if (run.command[0].size() > 1 && run.command[0][0] == '-') {
            std::cerr << "vpc: run: unknown option " << run.command[0] << "\n";
            return vpc::usage_failure();
        }
        if (!outputs_to_standard_output(run)) return vpc::usage_failure();
        return vpc::run_program(run);
    }
    if (*boot_cmd) return vpc::boot_machine(boot_machine);
    if (*shot_cmd) return vpc::screenshot(shot_machine, shot_file);
    if (*eject_cmd) return vpc::change_diskette(eject_machine, false, eject_words);
    if (*insert_cmd) return vpc::change_diskette(insert_machine, true, insert_words);
    return demo_install ? vpc::demo_install() : vpc::demo();
}
