// Timing of one piece of work (A, ours) against a reference (B) on the same machine in
// the same run: both on the monotonic clock of this one process, a warm-up of each
// first, then pairs of runs in alternating order (A B, B A, A B, ...) so that a drift
// of the machine's load falls on both alike. The result is the median of the per-pair
// ratios A / B with its spread; a benchmark prints it and, as its last line,
// "NAME: ratio R (goal G)".
//
// Beside the wall time each run's CPU time is taken (user and system, every thread of
// the process and of the children it waited for), and the peak resident size of each
// side: the largest of its command's runs (the command and what it waited for), or
// this process's own for work done in it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bench {

struct Work {
    std::string label;  // as the report names it: "DIRSUM", "du -s"
    std::function<bool()> run;  // one run; false when it failed
    // The largest peak resident size of the runs of a command, in kB (0: work done in
    // this process, whose own peak is reported).
    std::shared_ptr<long> peak_kb = std::make_shared<long>(0);
};

// Work that runs a host command (no shell), its standard output thrown away and its
// standard input empty; the run fails unless the command exits with 0.
Work command(std::string label, std::vector<std::string> argv);

struct Settings {
    int warmup = 2;  // runs of each before the pairs
    int pairs = 11;  // timed pairs
};

struct Comparison {
    std::vector<double> a_seconds, b_seconds, ratios;  // one of each per pair
    double a_median = 0, b_median = 0;
    double ratio_median = 0, ratio_low = 0, ratio_high = 0;  // quartiles of the ratios
    double ratio_min = 0, ratio_max = 0;
    std::vector<double> a_cpu, b_cpu, cpu_ratios;  // CPU seconds, one of each per pair
    double a_cpu_median = 0, b_cpu_median = 0, cpu_ratio_median = 0;
};

// Times the pairs. False (with a message on standard error) when a run failed.
bool compare(const Work& a, const Work& b, const Settings& settings, Comparison& out);

// Prints the two medians, the spread of the ratios, the CPU times and peak sizes and the
// last line of a benchmark, "NAME: ratio R (goal G)", R with two decimals. With a
// `cpu_goal` the line before it is "NAME-cpu: ratio R (goal G)", R the median of the
// per-pair ratios of CPU time.
void report(const std::string& name, const Work& a, const Work& b, const Comparison& c,
            const std::string& goal, const std::string& cpu_goal = "");

// The settings from the environment: WARMUP and RUNS (the pairs), when set.
Settings settings_from_environment();

}  // namespace bench
