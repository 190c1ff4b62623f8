// The FORMAT switches for the density asked for, the warning when the drive cannot
// give it, and the density word of the question.
#pragma once

#include <string>

#include "programs/fmtdisk/drive_types.h"

namespace fmtdisk {

enum class Warning { none, low_only, high_only };

struct DosVersion {
    int major = 0;
    int minor = 0;  // in hundredths: 3.30 has 30
    bool at_least(int want_major, int want_minor) const {
        return major * 100 + minor >= want_major * 100 + want_minor;
    }
};

struct FormatPlan {
    int sectors = 0;  // the /N: value
    int tracks = 0;  // the /T: value
    bool give_switches = false;  // DOS 3.30 and later take /N: and /T:
    Warning warning = Warning::none;
    const char* density_word() const;  // "LOW" or "HIGH"
};

// `density` is the density letter as given: 'L' low, 'H' high, anything else the
// drive's own density.
FormatPlan plan_format(const DriveType& type, char density, const DosVersion& version);

// The FORMAT command: "C:\DOS\FORMAT.COM A: /N:9 /T:80 /U /S". Only the drive letter
// and a colon go into it, whatever else the drive argument held.
std::string format_command(const std::string& format_path, char drive_letter, const FormatPlan& plan,
                           const DosVersion& version, bool system_disk);

}  // namespace fmtdisk
