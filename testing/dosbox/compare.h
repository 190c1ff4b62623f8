// A table of cases run twice, in DOSBox on the real DOS build and on the virtual PC,
// from the same files, at the same fixed moment, and compared cell by cell: exit code,
// cursor, each row's characters and attributes. Rows that depend on the machine (free
// space, free memory) are masked case by case, with the reason beside them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "testing/harness/harness.h"

namespace dosbox {

struct CompareCase {
    std::string tail;                 // the command tail, its leading blank included
    std::vector<int> masked_rows;     // rows (from 1) left out of the comparison
    std::string why_masked;           // what makes those rows differ between machines
};

// Runs `program` (a DOS name in C:\ORVALDOS) with each case's tail on both machines,
// their drive C: made by `setup`, and reports every difference as a test failure.
// Skips the test when DOSBox is not installed.
void compare_cases(const std::string& program, const std::function<void(harness::Machine&)>& setup,
                   const std::vector<CompareCase>& cases);

}  // namespace dosbox
