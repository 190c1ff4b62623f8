// FORMAT switches, density warnings and the FORMAT command.
#include "programs/fmtdisk/switches.h"

namespace fmtdisk {

const char* FormatPlan::density_word() const {
    if (warning == Warning::high_only) return "HIGH";
    return sectors == 9 ? "LOW" : "HIGH";
}

FormatPlan plan_format(const DriveType& type, char density, const DosVersion& version) {
    FormatPlan plan;
    if (density == 'L') {
        plan.sectors = 9;
        plan.tracks = (type.code == 3 || type.code == 4) ? 80 : 40;
    } else {
        plan.sectors = type.sectors;
        plan.tracks = type.tracks;
        if (density == 'H' && type.sectors == 9) plan.warning = Warning::low_only;
    }
    plan.give_switches = version.at_least(3, 30);
    // FORMAT before DOS 3.30 cannot be told a lower density than the drive's own.
    if (!plan.give_switches && density == 'L' && type.sectors > 9) plan.warning = Warning::high_only;
    return plan;
}

std::string format_command(const std::string& format_path, char drive_letter, const FormatPlan& plan,
                           const DosVersion& version, bool system_disk) {
    std::string command = format_path;
    command += ' ';
    command += drive_letter;
    command += ':';
    if (plan.give_switches)
        command += " /N:" + std::to_string(plan.sectors) + " /T:" + std::to_string(plan.tracks);
    if (version.at_least(5, 0)) command += " /U";
    if (system_disk) command += " /S";
    return command;
}

}  // namespace fmtdisk
