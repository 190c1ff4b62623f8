// How a process of the machine learns its machine, program path, tail and environment.
#include "virtual_pc/machine/process.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "virtual_pc/machine/run_files.h"

namespace machine {
namespace {

std::unique_ptr<Process> g_process;

std::vector<std::string> split_env(const char* text) {
    std::vector<std::string> out;
    if (!text) return out;
    std::string cur;
    for (const char* p = text;; ++p) {
        if (*p == '\x1f' || *p == '\0') {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
            if (*p == '\0') break;
        } else {
            cur += *p;
        }
    }
    return out;
}

bool load(const std::string& dir, Process& p, std::string& error) {
    auto config = load_config(dir, error);
    if (!config) return false;
    p.config = std::move(*config);
    p.state = map_state(p.config, error);
    if (p.state) p.drive_changes = p.state->drive_changes.load();
    return p.state != nullptr;
}

}  // namespace

bool attach(std::string& error) {
    const char* dir = std::getenv("VPC_MACHINE");
    const char* program = std::getenv("VPC_PROGRAM");
    if (!dir || !*dir || !program || !*program) {
        error = "not started through vpc";
        return false;
    }
    auto p = std::make_unique<Process>();
    if (!load(dir, *p, error)) return false;
    p->program = program;
    const char* tail = std::getenv("VPC_TAIL");
    p->tail = tail ? tail : "";
    p->env = split_env(std::getenv("VPC_DOSENV"));
    g_process = std::move(p);
    return true;
}

bool attach_tool(const std::string& dir, std::string& error) {
    auto p = std::make_unique<Process>();
    if (!load(dir, *p, error)) return false;
    // The environment at boot: the [env] lines in order, an empty value standing for no
    // entry; without a COMSPEC line, COMSPEC names the boot drive's COMMAND.COM.
    bool comspec_line = false;
    for (auto& [name, value] : p->config.env) {
        comspec_line = comspec_line || name == "COMSPEC";
        if (!value.empty()) p->env.push_back(name + "=" + value);
    }
    if (!comspec_line)
        p->env.push_back("COMSPEC=" + std::string(1, static_cast<char>('A' + p->config.boot_drive)) +
                         ":\\COMMAND.COM");
    g_process = std::move(p);
    return true;
}

Process& process() { return *g_process; }
bool attached() { return g_process != nullptr; }

bool refresh_drives() {
    if (!g_process || !g_process->state) return false;
    const uint32_t now = g_process->state->drive_changes.load();
    if (now == g_process->drive_changes) return false;
    g_process->drive_changes = now;
    std::string error;
    auto config = load_config(g_process->config.dir, error);
    if (!config) return false;
    g_process->config.drives = config->drives;
    ++g_process->drive_reads;
    return true;
}

void note_drive_change(State& state) { state.drive_changes.fetch_add(1); }

std::string run_file(std::string_view name) { return run_files::path(g_process->config.dir, name); }

void record_write_failed(int err) {
    if (!g_process || !g_process->state) return;
    g_process->state->record_errno = err;
    g_process->state->record_lost = 1;
}

std::vector<std::string> child_host_env(const std::string& program, const std::string& tail,
                                        const std::vector<std::string>& dos_env) {
    std::string joined;
    for (const auto& e : dos_env) {
        if (!joined.empty()) joined += '\x1f';
        joined += e;
    }
    return {"VPC_MACHINE=" + g_process->config.dir, "VPC_PROGRAM=" + program, "VPC_TAIL=" + tail,
            "VPC_DOSENV=" + joined};
}

}  // namespace machine
