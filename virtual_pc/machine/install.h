// The install layout: where the built DOS programs go on a machine's drives, as
// `vpc init --install`, `vpc demo` and the test harness put them. The command
// interpreter goes to the root of C:, FORMAT.COM to C:\DOS, and every other program to
// the product directory (C:\ORVALDOS unless told otherwise), each under its DOS name.
#pragma once

#include <string>
#include <string_view>

#include "virtual_pc/machine/config.h"

namespace machine {

inline constexpr std::string_view kProductDir = "C:\\ORVALDOS";

// The DOS directory a built program goes to: "C:\", "C:\DOS" or `product_dir`.
std::string install_dir_of(std::string_view dos_name, std::string_view product_dir);

// The host path below a drive's host directory `root` of a DOS path without its drive
// ("\WORK\A.TXT" gives root/WORK/A.TXT): each name upper-cased, as DOS names what it
// makes; "." names the directory it stands in. False for a ".." (it would climb).
bool host_path_below(const std::string& root, std::string_view dos_path, std::string& host);

// The host directory behind a fully qualified DOS directory of the machine
// ("C:\ORVALDOS"), each level made when missing. False with `error` set for a path
// that is no such directory, a drive without a [drive] section, or a host failure.
bool make_host_dir(const Config& config, std::string_view dos_dir, std::string& host, std::string& error);

// Copies a built program to a host path, executable by everyone, replacing what is
// there; its host directory is made when missing.
bool copy_program(const std::string& from, const std::string& to, std::string& error);

// Installs the built program `dos_name` from `built_dir` in its place on the machine.
bool install_program(const Config& config, const std::string& built_dir, std::string_view dos_name,
                     std::string_view product_dir, std::string& error);
// Installs every program in `built_dir`.
bool install_programs(const Config& config, const std::string& built_dir, std::string_view product_dir,
                      std::string& error);

}  // namespace machine
