// A table of cases run twice, in DOSBox on the real DOS build and on the virtual PC,
// from the same files, at the same fixed moment, and compared cell by cell: exit code,
// cursor, each row's characters and attributes, and the files on drive C: afterwards.
// Rows that depend on the machine are masked case by case, with the reason beside them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "testing/harness/harness.h"

namespace dosbox {

struct CompareCase {
    std::string tail = {};  // the command tail, its leading blank included
    std::string keys = {};  // key tokens as for `vpc run --keys` (characters,
                            // <Enter>, <Esc>, <Space>, <Tab>, <Backspace>)
    std::vector<int> masked_rows = {};  // rows (from 1) left out of the comparison
    std::string why_masked = {};  // what makes those rows differ between machines
};

// How the DOSBox side runs a table: all cases in one session on one copy of the
// drive (cases that change nothing), or each case in a session of its own on a fresh
// copy (cases that change files).
enum class Sessions { shared, per_case };

// Runs `program` (a DOS name in C:\ORVALDOS) with each case's tail and keys on both
// machines, their drive C: made by `setup`, and reports every difference as a test
// failure. Skips the test when DOSBox is not installed.
void compare_cases(const std::string& program, const std::function<void(harness::Machine&)>& setup,
                   const std::vector<CompareCase>& cases, Sessions sessions = Sessions::shared);

// The key words of key tokens (characters as the US keyboard makes them and the named
// keys above); the test fails on a token it does not know.
std::vector<uint16_t> key_words(const std::string& tokens);

}  // namespace dosbox
