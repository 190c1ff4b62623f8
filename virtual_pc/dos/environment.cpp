// The DOS environment of this process: a copy of what its parent gave it, separate
// from the host environment. Names are kept and compared in upper case.
#include "virtual_pc/dos/internal.h"

namespace dos {

namespace {

using detail::upper;

// The index of NAME in the environment, or -1.
int find(std::string_view name) {
    std::string key = upper(name);
    const auto& env = detail::proc().env;
    for (size_t i = 0; i < env.size(); ++i) {
        std::string_view e = env[i];
        size_t eq = e.find('=');
        if (eq != std::string_view::npos && upper(e.substr(0, eq)) == key) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

const std::vector<std::string>& environment() { return detail::proc().env; }

std::string get_env(std::string_view name) {
    int i = find(name);
    if (i < 0) return "";
    const std::string& e = detail::proc().env[static_cast<size_t>(i)];
    return e.substr(e.find('=') + 1);
}

bool has_env(std::string_view name) { return find(name) >= 0; }

void set_env(std::string_view name, std::string_view value) {
    std::string key = upper(name);
    // A name cannot hold "=" and must not be empty; such a request changes nothing.
    // Nor can either hold the control characters that separate entries when the
    // environment is handed to a child.
    auto bad = [](std::string_view s) {
        return s.find_first_of(std::string_view("\0\x1f", 2)) != std::string_view::npos;
    };
    if (key.empty() || key.find('=') != std::string::npos || bad(key) || bad(value)) return;
    auto& env = detail::proc().env;
    int i = find(key);
    if (value.empty()) {
        if (i >= 0) env.erase(env.begin() + i);
        return;
    }
    std::string entry = key + "=" + std::string(value);
    if (i >= 0)
        env[static_cast<size_t>(i)] = std::move(entry);
    else
        env.push_back(std::move(entry));
}

}  // namespace dos
