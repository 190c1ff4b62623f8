// DOS's own facts, stateless, for every layer: the limits of a path and of a command
// tail, the 11-character form of a name and DOS's "*"/"?" rule, the error names that
// machine.ini and the tests use for the codes of dos.h, and the operations an injected
// fault names. Nothing here touches a machine.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "interface/dos/dos.h"
#include "interface/text/text.h"

namespace dos {

// --- Limits -------------------------------------------------------------------------
inline constexpr std::size_t kMaxPath = 79;  // a fully qualified path, "C:\..."
inline constexpr std::size_t kMaxTail = 126;  // a command tail, as DOS passes it to a program

// --- Names and wildcards --------------------------------------------------------------
inline bool has_wildcards(std::string_view name) {
    return name.find_first_of("*?") != std::string_view::npos;
}

// The 11-character blank-padded form of a name or pattern, upper-cased: 8 characters of
// name and 3 of extension; a "*" fills the rest of its part with "?". "." and ".." keep
// their dots.
inline std::string fcb_form(std::string_view name) {
    std::string out(11, ' ');
    if (name == "." || name == "..") {
        for (std::size_t i = 0; i < name.size(); ++i) out[i] = '.';
        return out;
    }
    const std::size_t dot = name.find('.');
    const std::string_view base = name.substr(0, dot);
    const std::string_view ext = dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
    auto fill = [&](std::string_view part, std::size_t at, std::size_t width) {
        for (std::size_t i = 0; i < width && i < part.size(); ++i) {
            if (part[i] == '*') {
                for (std::size_t k = i; k < width; ++k) out[at + k] = '?';
                return;
            }
            out[at + i] = machine::ascii_upper(part[i]);
        }
    };
    fill(base, 0, 8);
    fill(ext, 8, 3);
    return out;
}

// DOS's 8.3 wildcard rule with the pattern already in its 11-character form (a search
// matching every entry of a directory expands its pattern once): "?" matches anything.
inline bool fcb_match(std::string_view pattern_form, std::string_view name) {
    const std::string n = fcb_form(name);
    for (std::size_t i = 0; i < 11; ++i)
        if (pattern_form[i] != '?' && pattern_form[i] != n[i]) return false;
    return true;
}

// The same rule for a pattern as typed: both expanded to 11 characters.
inline bool wildcard_match(std::string_view pattern, std::string_view name) {
    return fcb_match(fcb_form(pattern), name);
}

// --- Error names --------------------------------------------------------------------
// The name of each DOS error code of dos.h, as machine.ini's [faults] gives a result.
struct ErrorName {
    std::string_view name;
    int code;
};
inline constexpr ErrorName kErrorNames[] = {
    {"invalid_function", E_INVALID_FUNCTION},
    {"file_not_found", E_FILE_NOT_FOUND},
    {"path_not_found", E_PATH_NOT_FOUND},
    {"too_many_files", E_TOO_MANY_FILES},
    {"access_denied", E_ACCESS_DENIED},
    {"invalid_handle", E_INVALID_HANDLE},
    {"not_enough_memory", E_NOT_ENOUGH_MEMORY},
    {"invalid_drive", E_INVALID_DRIVE},
    {"current_directory", E_CURRENT_DIRECTORY},
    {"not_same_device", E_NOT_SAME_DEVICE},
    {"no_more_files", E_NO_MORE_FILES},
    {"write_protect", E_WRITE_PROTECT},
    {"not_ready", E_NOT_READY},
    {"general_failure", E_GENERAL_FAILURE},
    {"sharing_violation", E_SHARING_VIOLATION},
    {"lock_violation", E_LOCK_VIOLATION},
    {"disk_full", E_DISK_FULL},
    {"file_exists", E_FILE_EXISTS},
    {"cannot_make", E_CANNOT_MAKE},
    {"fail_on_int24", E_FAIL_ON_INT24},
};

// The code of an error name (exactly as listed), or nothing.
inline std::optional<int> error_code_of(std::string_view name) {
    for (const ErrorName& e : kErrorNames)
        if (e.name == name) return e.code;
    return std::nullopt;
}

// --- Fault operations ---------------------------------------------------------------
// The DOS operations an injected fault names (machine.ini's [faults]); "any" stands
// for all of them.
enum class FaultOperation {
    open,
    create,
    read,
    write,
    remove,
    rename,
    attrib,
    mkdir,
    rmdir,
    chdir,
    find,
    space
};
inline constexpr std::string_view kFaultOperationNames[] = {"open",   "create", "read",   "write",
                                                            "delete", "rename", "attrib", "mkdir",
                                                            "rmdir",  "chdir",  "find",   "space"};
inline constexpr std::string_view kAnyFaultOperation = "any";

constexpr std::string_view name_of(FaultOperation op) { return kFaultOperationNames[static_cast<int>(op)]; }

// True for the name of an operation or "any".
constexpr bool is_fault_operation(std::string_view name) {
    for (std::string_view n : kFaultOperationNames)
        if (n == name) return true;
    return name == kAnyFaultOperation;
}

}  // namespace dos
