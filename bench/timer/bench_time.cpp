// bench_time: times a command against a reference command in alternated pairs and
// prints the medians, the spread of the per-pair ratios and, last,
// "NAME: ratio R (goal G)".
//
//   bench_time NAME GOAL LABEL-A LABEL-B -- COMMAND-A... --vs COMMAND-B...
//
// Commands run without a shell, standard input empty and standard output thrown away;
// a run that does not exit with 0 stops the timing (exit code 1). WARMUP (default 2)
// and RUNS (pairs, default 11) come from the environment, and so does CPU_GOAL: when
// set, the line before the last is "NAME-cpu: ratio R (goal CPU_GOAL)", R the median of
// the per-pair ratios of CPU time.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "timer.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 8 || args[4] != "--") {
        std::fprintf(stderr,
                     "usage: bench_time NAME GOAL LABEL-A LABEL-B -- COMMAND-A... --vs COMMAND-B...\n");
        return 2;
    }
    std::vector<std::string> a, b;
    bool second = false;
    for (size_t i = 5; i < args.size(); ++i) {
        if (!second && args[i] == "--vs")
            second = true;
        else
            (second ? b : a).push_back(args[i]);
    }
    if (a.empty() || b.empty()) {
        std::fprintf(stderr, "bench_time: both commands are needed (COMMAND-A... --vs COMMAND-B...)\n");
        return 2;
    }
    const bench::Work work_a = bench::command(args[2], a), work_b = bench::command(args[3], b);
    bench::Comparison c;
    if (!bench::compare(work_a, work_b, bench::settings_from_environment(), c)) {
        std::fprintf(stderr, "%s: the timing stopped at a failed run\n", args[0].c_str());
        return 1;
    }
    const char* cpu_goal = std::getenv("CPU_GOAL");
    bench::report(args[0], work_a, work_b, c, args[1], cpu_goal ? cpu_goal : "");
    return 0;
}
