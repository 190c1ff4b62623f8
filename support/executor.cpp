// The executor named at start-up.
#include "support/executor.h"

namespace support {

namespace {
std::optional<Executor> named;
}  // namespace

std::optional<Executor> current_executor() { return named; }

bool is_executor(Executor which) { return named && *named == which; }

void set_executor(Executor which) { named = which; }

bool manages_cursor() {
    return is_executor(Executor::filescan) || is_executor(Executor::treedel) ||
           is_executor(Executor::dirsum) || is_executor(Executor::diskfree);
}

}  // namespace support
