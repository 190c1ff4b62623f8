// Running programs (INT 21h/4B00h, 4Dh) and the end of a program (4Ch).
//
// DOS has no exec that replaces the caller: exec_replace runs the program as a child
// and then ends the caller with the child's exit code. The caller stays in memory
// while the child runs: its image, stacks and transfer buffer and the heap it holds
// (real_dos/README.md gives the figures).
#include <cstring>

#include "interface/dos/vocabulary.h"
#include "interface/text/text.h"
#include "real_dos/dos/internal.h"

namespace dos {

namespace {

using detail::Regs;

// The transfer buffer during an exec: the path at kPathOffset, the parameter block, the
// command tail and two empty FCBs, and the environment on a paragraph of its own.
constexpr uint32_t kBlock = detail::kDataOffset;
constexpr uint32_t kTail = kBlock + 32;
constexpr uint32_t kFcbs = kTail + 130;
constexpr uint32_t kEnvironment = 1024;

bool is_batch(std::string_view path) {
    return path.size() >= 4 && machine::ascii_upper(path.substr(path.size() - 4)) == ".BAT";
}

void put16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

// The environment block of the child; false when it does not fit.
bool put_environment() {
    uint8_t* out = real_dos::transfer() + kEnvironment;
    const uint32_t room = real_dos::kTransferSize - kEnvironment - 1;
    uint32_t at = 0;
    for (const std::string& entry : environment()) {
        if (at + entry.size() + 1 > room) return false;
        std::memcpy(out + at, entry.data(), entry.size());
        at += static_cast<uint32_t>(entry.size());
        out[at++] = 0;
    }
    out[at++] = 0;
    if (at == 1) out[at++] = 0;  // an empty environment is two NULs
    return true;
}

int run(std::string_view path, std::string_view tail, int& exit_code) {
    exit_code = 0;
    if (tail.size() > kMaxTail) return E_INVALID_FUNCTION;
    if (!detail::put_path(path, detail::kPathOffset)) return E_PATH_NOT_FOUND;
    if (!put_environment()) return E_BAD_ENVIRONMENT;
    uint8_t* t = real_dos::transfer();
    const uint16_t segment = real_dos::transfer_segment();
    t[kTail] = static_cast<uint8_t>(tail.size());
    std::memcpy(t + kTail + 1, tail.data(), tail.size());
    t[kTail + 1 + tail.size()] = '\r';
    std::memset(t + kFcbs, 0, 2 * 16);
    std::memset(t + kFcbs + 1, ' ', 11);
    std::memset(t + kFcbs + 16 + 1, ' ', 11);
    uint8_t* block = t + kBlock;
    put16(block, static_cast<uint16_t>(segment + kEnvironment / 16));
    put16(block + 2, static_cast<uint16_t>(kTail));
    put16(block + 4, segment);
    put16(block + 6, static_cast<uint16_t>(kFcbs));
    put16(block + 8, segment);
    put16(block + 10, static_cast<uint16_t>(kFcbs + 16));
    put16(block + 12, segment);
    Regs r;
    r.eax = 0x4B00;
    r.ds = r.es = segment;
    r.edx = detail::kPathOffset;
    r.ebx = kBlock;
    const int rc = detail::call(r);
    if (rc) return rc;
    Regs code;
    code.eax = 0x4D00;
    detail::call(code);
    exit_code = code.al();
    return OK;
}

}  // namespace

int exec(std::string_view path, std::string_view tail, int& exit_code) {
    if (!is_batch(path)) return run(path, tail, exit_code);
    // A batch file runs through the command interpreter.
    std::string comspec = get_env("COMSPEC");
    if (comspec.empty()) comspec = "C:\\COMMAND.COM";
    std::string command = " /C ";
    command += path;
    command += tail;
    return run(comspec, command, exit_code);
}

int exec_replace(std::string_view path, std::string_view tail) {
    int exit_code = 0;
    const int rc = exec(path, tail, exit_code);
    if (rc) return rc;
    detail::terminate_program(exit_code);
}

void exit(int code) { detail::terminate_program(code); }

}  // namespace dos
