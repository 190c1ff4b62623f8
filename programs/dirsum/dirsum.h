// DIRSUM: counts the files and subdirectories in and below a directory, the bytes the
// files hold and the disk space the whole occupies in whole clusters (each file the
// clusters its size needs, each directory one). Hidden and system subdirectories are
// counted but not entered. Nothing on disk changes.
//
// Byte totals and cluster sums are 64-bit: a large virtual drive can hold more than
// 2 GB. They print in the same grouped form.
//
// Exit codes: 0 after the report and when the marker is missing; 1 after an argument
// or path error and after an accepted abort offer.
#pragma once

#include <cstdint>
#include <string>

namespace dirsum {

struct Run {
    std::string target;  // the argument upper-cased, then its full form
    bool root = false;
    uint32_t cluster_size = 0;  // bytes
    int32_t files = 0;
    int32_t subdirectories = 0;
    int64_t bytes = 0;
    int64_t file_clusters = 0;
};
extern Run run;

// cluster_size.cpp: the cluster size of the target's drive.
uint32_t cluster_size_of(char drive_letter);

// walk.cpp: counts `path` and everything below it.
void walk(const std::string& path);

// report.cpp
void report();

}  // namespace dirsum
