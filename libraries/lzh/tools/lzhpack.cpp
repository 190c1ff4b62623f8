// lzhpack: makes an LZH archive (level-1 headers, -lh5- or -lh0- members) from host
// files, with the system's own compressor.
//
//   lzhpack [-v] ARCHIVE [NAME=]FILE...
//
// Each FILE becomes one member in the order given, stored under NAME or else under the
// file's own name. The member's time is the file's modification time, or the time in
// SOURCE_DATE_EPOCH when that is set (for builds that must come out the same), as a
// DOS date and time of the local clock: a time before 1980 is stored as 1980-01-01
// 00:00:00 and one after 2107, which DOS cannot hold, as 2107-12-31 23:59:58. The
// files are read first and then compressed side by side, one per host processor (up
// to 16), each member the same as alone. The archive is written whole or not at all.
// -v lists each member: its name, size, stored size and method. Exit code 0, or 1
// after a message.
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "libraries/lzh/packer.h"
#include "virtual_pc/machine/dos_time.h"
#include "virtual_pc/machine/host_file.h"

namespace {

bool read_file(const std::string& path, std::vector<uint8_t>& data) {
    std::string text;
    if (!machine::read_host_file(path, text)) return false;
    data.assign(text.begin(), text.end());
    return true;
}

// A file read for packing: its stored name, bytes and DOS time and date.
struct Input {
    std::string name;
    std::vector<uint8_t> data;
    uint32_t dos_time_date = 0;
};

// Packs every input into its member, taking the inputs in turn on several threads.
std::vector<extractor::MemberRecord> pack_all(const std::vector<Input>& inputs) {
    std::vector<extractor::MemberRecord> members(inputs.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < inputs.size();)
            members[i] = lzhpack::pack_member(inputs[i].name, inputs[i].data, inputs[i].dos_time_date);
    };
    const size_t threads =
        std::min<size_t>({std::max(1u, std::thread::hardware_concurrency()), 16, inputs.size()});
    std::vector<std::thread> helpers;
    for (size_t t = 1; t < threads; t++) helpers.emplace_back(work);
    work();
    for (auto& h : helpers) h.join();
    return members;
}

}  // namespace

int main(int argc, char* argv[]) {
    int first = 1;
    bool verbose = false;
    if (argc > 1 && std::string(argv[1]) == "-v") {
        verbose = true;
        first = 2;
    }
    if (argc - first < 2) {
        std::cerr << "usage: lzhpack [-v] ARCHIVE [NAME=]FILE...\n";
        return 1;
    }
    const std::string archive_path = argv[first];
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");

    std::vector<Input> inputs;
    for (int i = first + 1; i < argc; i++) {
        std::string arg = argv[i], name, path = arg;
        const size_t eq = arg.find('=');
        if (eq != std::string::npos && eq > 0) {
            name = arg.substr(0, eq);
            path = arg.substr(eq + 1);
        } else {
            name = std::filesystem::path(path).filename().string();
        }
        if (name.empty() || name.size() > extractor::MAX_STORED_NAME) {
            std::cerr << "lzhpack: " << arg << ": the stored name must be 1 to " << extractor::MAX_STORED_NAME
                      << " characters\n";
            return 1;
        }
        struct stat st {};
        std::vector<uint8_t> data;
        if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !read_file(path, data)) {
            std::cerr << "lzhpack: cannot read " << path << "\n";
            return 1;
        }
        if (data.size() > 0xFFFFFFFFu) {
            std::cerr << "lzhpack: " << path << " is larger than an archive member can be\n";
            return 1;
        }
        const std::time_t when =
            epoch ? static_cast<std::time_t>(std::strtoll(epoch, nullptr, 10)) : st.st_mtime;
        uint16_t time = 0, date = 0;
        machine::pack_dos_time(when, time, date);
        inputs.push_back({name, std::move(data), uint32_t{date} << 16 | time});
    }

    const std::vector<extractor::MemberRecord> members = pack_all(inputs);
    if (verbose)
        for (const auto& m : members)
            std::cout << m.name << " " << m.original_size << " " << m.payload.size() << " "
                      << std::string(m.method.begin(), m.method.end()) << "\n";

    std::vector<uint8_t> archive;
    lzhpack::write_archive(members, archive);
    const std::string temporary = archive_path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(archive.data()),
                  static_cast<std::streamsize>(archive.size()));
        out.close();
        if (!out) {
            std::cerr << "lzhpack: cannot write " << archive_path << "\n";
            std::remove(temporary.c_str());
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), archive_path.c_str()) != 0) {
        std::cerr << "lzhpack: cannot write " << archive_path << "\n";
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
