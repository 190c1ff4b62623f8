// The report: one line per drive, then the grand total or the comparison line.
#pragma once

#include "programs/diskfree/drives.h"

namespace diskfree {

enum class Mode { list, most_free, least_free, total };

// "Drive C: has   1,457,664 bytes free (out of  21,309,440 total bytes)." for a drive
// that answered; "Drive A: is not ready.  Please check it." or "Drive Q: is not a valid
// drive." for one that did not, by the number of logical drives DOS reported.
void print_drive_lines(const DriveTable& drives, int logical_drives);

// The rule and the sums of the drives that answered.
void print_grand_total(const DriveTable& drives);

// The rule and the drive with the most (or least) free space; among equal drives the
// first listed. `letters` is the number of letters in the list, failed drives
// included; `comparative` is the C after the option letter.
void print_comparison(const DriveTable& drives, Mode mode, int letters, bool comparative);

}  // namespace diskfree
