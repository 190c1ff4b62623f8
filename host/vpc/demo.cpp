// vpc demo: makes the demo machine once and boots it. The machine lives in
// $ORVALE_DEMO, or in $HOME/.orvale/demo. Its C: holds a small sample tree (documents,
// .BAK files, a hidden and a read-only file, nested directories, AUTOEXEC.BAT with a
// PATH statement, a request history for the command editor), COMMAND.COM, C:\DOS\FORMAT.COM when it is built
// and the built programs in C:\ORVALDOS with ASK.BAT, which opens the editor; its A: is a diskette drive. The
// programs are copied again at every start, so the demo always runs the current build; the sample files are
// only made with the machine, so whatever was changed in them stays.
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>

#include "host/vpc/session.h"
#include "host/vpc/vpc.h"
#include "virtual_pc/machine/config.h"
#include "virtual_pc/machine/dos_attributes.h"
#include "virtual_pc/machine/host_file.h"
#include "virtual_pc/machine/install.h"

namespace fs = std::filesystem;

namespace vpc {
namespace {

struct SampleFile {
    const char* path;  // below drive_c, DOS names
    const char* text;  // content; "\n" becomes CR LF
    uint8_t attr;  // DOS attributes: 0x01 read-only, 0x02 hidden
    int year, month, day, hour, minute;
};

const SampleFile kSamples[] = {
    {"AUTOEXEC.BAT",
     "@ECHO OFF\n"
     "PROMPT $P$G\n"
     "PATH C:\\ORVALDOS;C:\\DOS\n"
     "ECHO Orvale DOS: ASK takes a request in English, HELP lists programs, EXIT leaves.\n"
     "ECHO Ctrl-F9 ends the session, Ctrl-F5 saves a screenshot, F12 is Ctrl-Break.\n",

     0x20, 1994, 6, 1, 9, 0},
    {"CONFIG.SYS", "FILES=30\nBUFFERS=20\n", 0x20, 1994, 6, 1, 9, 0},
    {"README.TXT",
     "This is the demo machine of Orvale DOS.\n"
     "\n"
     "C:\\WORK holds letters, reports and a few backup files, C:\\ORVALDOS the\n"
     "programs. A: is a diskette drive. F12 or Ctrl-\\ is Ctrl-Break. Ctrl-F9 ends\n"
     "the session at once, Ctrl-F5 saves a picture of the screen, Ctrl-F4 takes\n"
     "the diskette out of A: and puts it back in.\n",
     0x20, 1994, 6, 14, 16, 45},
    {"WORK\\LETTER.DOC", "Dear Ms. Lindqvist,\n\nthank you for your letter of May 3rd.\n", 0x20, 1994, 5, 9,
     11, 20},
    {"WORK\\LETTER.BAK", "Dear Ms. Lindqvist,\n\nthank you for your letter.\n", 0x20, 1994, 5, 8, 17, 2},
    {"WORK\\BUDGET.WK1", "Quarter,Income,Costs\nQ1,12000,9500\nQ2,13250,9900\n", 0x20, 1994, 4, 2, 8, 15},
    {"WORK\\BUDGET.BAK", "Quarter,Income,Costs\nQ1,12000,9500\n", 0x20, 1994, 4, 1, 18, 40},
    {"WORK\\NOTES.TXT", "Call the printer service on Monday.\nOrder diskettes.\n", 0x20, 1994, 6, 13, 10, 5},
    {"WORK\\NOTES.BAK", "Call the printer service.\n", 0x20, 1994, 6, 10, 9, 55},
    {"WORK\\CONTRACT.DOC", "Service contract, signed copy. Do not change.\n", 0x21, 1993, 11, 30, 14, 0},
    {"WORK\\PRIVATE.TXT", "A hidden file: DIR leaves it out.\n", 0x22, 1994, 3, 3, 3, 33},
    {"WORK\\REPORTS\\JUNE.RPT", "June report\n===========\nSales rose by 4 percent.\n", 0x20, 1994, 6, 15, 9,
     30},
    {"WORK\\REPORTS\\MAY.RPT", "May report\n==========\nSales were flat.\n", 0x20, 1994, 5, 31, 17, 10},
    {"WORK\\REPORTS\\OLD\\1993.RPT", "Year report 1993\n", 0x20, 1994, 1, 12, 12, 0},
    {"WORK\\REPORTS\\OLD\\1993.BAK", "Year report 1993 (draft)\n", 0x20, 1994, 1, 10, 12, 0},
    // Earlier requests for the command editor: CMDLINE at the prompt, then PgUp.
    {"ORVALDOS\\HISTORY.DTA",
     "list the BAK files in C:\\WORK\n"
     "how much space is free on drive C\n"
     "what is the date today\n"
     "show the summary of C:\\WORK\\REPORTS\n"
     "go to C:\\WORK\n",
     0x20, 1994, 6, 14, 17, 0},
    {"GAMES\\CHESS.DAT", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR\n", 0x20, 1992, 2, 29, 20, 0},
};

// ASK at the prompt opens the command editor, where a request is typed in English.
// Written with the programs at every start, so that older demo machines have it too.
const SampleFile kAsk = {"ORVALDOS\\ASK.BAT", "@C:\\ORVALDOS\\CMDLINE.EXE\n", 0x20, 1994, 6, 1, 9, 0};

const char* const kEmptyDirs[] = {"TEMP", "DOS"};

std::string crlf(const char* text) {
    std::string out;
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') out += '\r';
        out += *p;
    }
    return out;
}

void set_date(const fs::path& path, int year, int month, int day, int hour, int minute) {
    machine::set_host_time(path, machine::local_time(year, month, day, hour, minute, 0));
}

bool write_sample(const fs::path& drive_c, const SampleFile& f, std::string& error) {
    std::string host;
    machine::host_path_below(drive_c.string(), f.path, host);
    const fs::path path = host;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (!machine::write_host_file(path, crlf(f.text))) {
        error = "cannot write " + path.string();
        return false;
    }
    machine::set_host_dos_attributes(path, f.attr);
    set_date(path, f.year, f.month, f.day, f.hour, f.minute);
    return true;
}

}  // namespace

std::string demo_dir() {
    if (const char* d = std::getenv("ORVALE_DEMO"); d && *d) return d;
    const char* home = std::getenv("HOME");
    if (!home || !*home) return "";
    return std::string(home) + "/.orvale/demo";
}

namespace {

// Makes the demo machine (once) and puts the built programs on it.
int make_and_install(const std::string& dir) {
    std::string error;
    if (!fs::exists(dir + "/machine.ini")) {
        InitOptions init;
        init.dir = dir;
        if (int rc = init_machine(init); rc != 0) return rc;
        fs::path drive_c = fs::path(dir) / machine::default_drive_path('C');
        for (const char* d : kEmptyDirs) fs::create_directories(drive_c / d);
        for (const SampleFile& f : kSamples)
            if (!write_sample(drive_c, f, error)) {
                std::cerr << "vpc: demo: " << error << "\n";
                return 1;
            }
        // The directories get the date of the sample's day rather than today's.
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(drive_c, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->is_directory()) set_date(it->path(), 1994, 6, 1, 8, 30);
        set_date(drive_c, 1994, 6, 1, 8, 30);
        std::cout << "vpc: made the demo machine in " << dir << "\n";
    }
    if (!install_programs(dir, std::string(machine::kProductDir), error) ||
        !write_sample(fs::path(dir) / machine::default_drive_path('C'), kAsk, error)) {
        std::cerr << "vpc: demo: " << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int demo() {
    std::string dir = demo_dir();
    if (dir.empty()) {
        std::cerr << "vpc: demo: set HOME or ORVALE_DEMO to say where the demo machine goes\n";
        return 1;
    }
    {
        // A demo that runs already keeps its machine and its programs.
        MachineLock lock;
        std::string why;
        if (fs::exists(dir + "/machine.ini") && !lock.acquire(dir, why)) {
            std::cerr << "vpc: the demo machine " << dir << " " << why << "\n";
            return 1;
        }
        if (int rc = make_and_install(dir); rc != 0) return rc;
    }
    return boot_machine(dir);
}

}  // namespace vpc
