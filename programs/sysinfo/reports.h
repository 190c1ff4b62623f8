// The four reports of sysinfo, each one sentence in its colours.
#pragma once

namespace sysinfo {

// "It's now 1:00 p.m." on a 12-hour clock.
void report_time();
// "Current DOS version: 3.30" (and a warning below DOS 3); returns 10 x major + minor.
int report_version();
// "You currently have 535K of conventional RAM free (out of 640K)."
void report_memory();
// "You are currently in C:\DOS."
void report_directory();

}  // namespace sysinfo
