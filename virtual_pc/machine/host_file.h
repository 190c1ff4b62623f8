// Host files read and written whole, and host times built from their parts: what the
// machine's configuration, the launcher, the harness and FORMAT.COM read, write and
// stamp on the host.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace machine {

// The whole file; false (and `text` empty) when it cannot be opened or read through,
// or is a directory.
bool read_host_file(const std::string& path, std::string& text);
// The whole file, or "" when it cannot be opened or read.
std::string read_host_file(const std::string& path);

// Writes the whole file through a temporary beside it that is renamed over it, so that
// a reader sees the old text or the new one, never a part. False when it cannot be
// written (the file is then as it was).
bool write_host_file(const std::string& path, std::string_view text);

// The host time of a local date and time (the zone decides daylight saving), or -1
// when the host cannot represent it.
std::time_t local_time(int year, int month, int day, int hour, int minute, int second);
// Stamps a host file or directory (a link is followed) with `when` as its access and
// modification time, as the host's touch does; false when the host refuses.
bool set_host_time(const std::string& path, std::time_t when);

}  // namespace machine
