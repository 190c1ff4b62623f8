#include "timer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

extern char** environ;

namespace bench {

namespace {

// CPU seconds so far of this process (every thread) and of the children it waited for.
double cpu_seconds() {
    auto of = [](const struct rusage& u) {
        return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
               static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
    };
    struct rusage self {
    }, children{};
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_CHILDREN, &children);
    return of(self) + of(children);
}

long own_peak_kb() {
    struct rusage self {};
    getrusage(RUSAGE_SELF, &self);
    return self.ru_maxrss;
}

double seconds_of(const Work& w, bool& ok, double& cpu) {
    const double cpu0 = cpu_seconds();
    const auto t0 = std::chrono::steady_clock::now();
    ok = w.run();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    cpu = cpu_seconds() - cpu0;
    return wall;
}

// The q-quantile of sorted values, interpolated between neighbours.
double quantile(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) return 0;
    const double pos = q * static_cast<double>(sorted.size() - 1);
    const size_t i = static_cast<size_t>(pos);
    if (i + 1 >= sorted.size()) return sorted.back();
    return sorted[i] + (pos - static_cast<double>(i)) * (sorted[i + 1] - sorted[i]);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return quantile(v, 0.5);
}

std::string time_text(double s) {
    char buf[32];
    if (s < 1)
        std::snprintf(buf, sizeof buf, "%.2f ms", s * 1000);
    else
        std::snprintf(buf, sizeof buf, "%.3f s", s);
    return buf;
}

int positive_env(const char* name, int fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    long n = std::strtol(v, &end, 10);
    if (*end || n < 0 || n > 10000) {
        std::fprintf(stderr, "bench: %s=%s is not a count; using %d\n", name, v, fallback);
        return fallback;
    }
    return static_cast<int>(n);
}

}  // namespace

Work command(std::string label, std::vector<std::string> argv) {
    auto peak = std::make_shared<long>(0);
    return Work{std::move(label),
                [argv = std::move(argv), peak]() {
                    std::vector<char*> args;
                    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
                    args.push_back(nullptr);
                    posix_spawn_file_actions_t actions;
                    posix_spawn_file_actions_init(&actions);
                    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
                    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
                    pid_t pid = -1;
                    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
                    posix_spawn_file_actions_destroy(&actions);
                    if (rc != 0) {
                        std::fprintf(stderr, "bench: cannot start %s\n", args[0]);
                        return false;
                    }
                    int status = 0;
                    struct rusage usage {};
                    while (wait4(pid, &status, 0, &usage) < 0) {
                        if (errno != EINTR) return false;
                    }
                    *peak = std::max(*peak, static_cast<long>(usage.ru_maxrss));
                    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                        std::fprintf(stderr, "bench: %s failed (status %d)\n", args[0], status);
                        return false;
                    }
                    return true;
                },
                peak};
}

bool compare(const Work& a, const Work& b, const Settings& settings, Comparison& out) {
    out = Comparison{};
    bool ok = true;
    double ca = 0, cb = 0;
    for (int i = 0; i < settings.warmup; ++i) {
        seconds_of(a, ok, ca);
        if (!ok) return false;
        seconds_of(b, ok, cb);
        if (!ok) return false;
    }
    for (int i = 0; i < settings.pairs; ++i) {
        double ta, tb;
        if (i % 2 == 0) {
            ta = seconds_of(a, ok, ca);
            if (!ok) return false;
            tb = seconds_of(b, ok, cb);
        } else {
            tb = seconds_of(b, ok, cb);
            if (!ok) return false;
            ta = seconds_of(a, ok, ca);
        }
        if (!ok) return false;
        out.a_seconds.push_back(ta);
        out.b_seconds.push_back(tb);
        out.ratios.push_back(ta / std::max(tb, 1e-9));
        out.a_cpu.push_back(ca);
        out.b_cpu.push_back(cb);
        out.cpu_ratios.push_back(ca / std::max(cb, 1e-6));
    }
    if (out.ratios.empty()) return false;
    out.a_median = median(out.a_seconds);
    out.b_median = median(out.b_seconds);
    std::vector<double> r = out.ratios;
    std::sort(r.begin(), r.end());
    out.ratio_median = quantile(r, 0.5);
    out.ratio_low = quantile(r, 0.25);
    out.ratio_high = quantile(r, 0.75);
    out.ratio_min = r.front();
    out.ratio_max = r.back();
    out.a_cpu_median = median(out.a_cpu);
    out.b_cpu_median = median(out.b_cpu);
    out.cpu_ratio_median = median(out.cpu_ratios);
    return true;
}

void report(const std::string& name, const Work& a, const Work& b, const Comparison& c,
            const std::string& goal, const std::string& cpu_goal) {
    std::printf("%s: %s %s, %s %s (medians of %zu alternated pairs)\n", name.c_str(), a.label.c_str(),
                time_text(c.a_median).c_str(), b.label.c_str(), time_text(c.b_median).c_str(),
                c.ratios.size());
    std::printf("%s: per-pair ratios: quartiles %.2f to %.2f, lowest %.2f, highest %.2f\n", name.c_str(),
                c.ratio_low, c.ratio_high, c.ratio_min, c.ratio_max);
    std::printf("%s: CPU (user + system) %s %s, %s %s (medians), per-pair ratio %.2f\n", name.c_str(),
                a.label.c_str(), time_text(c.a_cpu_median).c_str(), b.label.c_str(),
                time_text(c.b_cpu_median).c_str(), c.cpu_ratio_median);
    auto peak = [](const Work& w) { return *w.peak_kb > 0 ? *w.peak_kb : own_peak_kb(); };
    std::printf("%s: peak resident size %s %ld kB, %s %ld kB\n", name.c_str(), a.label.c_str(), peak(a),
                b.label.c_str(), peak(b));
    std::printf("%s: wall seconds per pair:", name.c_str());
    for (size_t i = 0; i < c.ratios.size(); ++i) std::printf(" %.3f/%.3f", c.a_seconds[i], c.b_seconds[i]);
    std::printf("\n%s: CPU seconds per pair:", name.c_str());
    for (size_t i = 0; i < c.cpu_ratios.size(); ++i) std::printf(" %.3f/%.3f", c.a_cpu[i], c.b_cpu[i]);
    std::printf("\n");
    if (!cpu_goal.empty())
        std::printf("%s-cpu: ratio %.2f (goal %s)\n", name.c_str(), c.cpu_ratio_median, cpu_goal.c_str());
    std::printf("%s: ratio %.2f (goal %s)\n", name.c_str(), c.ratio_median, goal.c_str());
    std::fflush(stdout);
}

Settings settings_from_environment() {
    Settings s;
    s.warmup = positive_env("WARMUP", s.warmup);
    s.pairs = std::max(1, positive_env("RUNS", s.pairs));
    return s;
}

}  // namespace bench
