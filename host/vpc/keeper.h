// The keeper of a run: the process between vpc and the run's programs that makes sure
// no host process outlives the run, whatever ends it (vpc's own SIGKILL included).
//
// vpc forks the keeper; the keeper becomes a child subreaper (every process of the run
// that loses its parent, a program's own host children and the printer command
// included, becomes the keeper's child rather than init's) and forks the run's first
// process, the leader of the run's process group. When that process ends, when vpc asks
// it to, or when vpc goes away (its end of the keeper's socket closes), the keeper ends
// the run's group and then every process left below it, runs its after-run work, and
// ends as the first process ended (its exit code, or its signal), so that vpc's wait
// status is the first process's. The keeper keeps vpc's lock on the machine until then,
// so the next run cannot begin before the last one is gone.
#pragma once

#include <sys/types.h>

#include <functional>

namespace vpc {

struct KeptRun {
    pid_t keeper = -1;  // vpc's child; its wait status is the first process's
    pid_t first = -1;  // the run's first process and the id of the run's process group
    int channel = -1;  // vpc's end of the keeper's socket
};

// Forks the keeper, which forks the first process and runs `body` in it (with the signal
// dispositions and mask vpc had); `body` does not return. `after` runs in the keeper
// once every process of the run has ended. Returns a run whose keeper is -1, with a
// message printed, when the processes cannot be started.
KeptRun start_kept_run(const std::function<void()>& body, const std::function<void()>& after);

// Asks the keeper to end the run now and reaps it into `status`.
void end_kept_run(KeptRun& run, int& status);

// Closes vpc's end of the keeper's socket once the keeper has been reaped.
void release_kept_run(KeptRun& run);

}  // namespace vpc
