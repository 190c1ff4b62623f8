// $TOBRIN$: unpacks an LZH archive.
//
//   $TOBRIN$ &X|&S ARCHIVE [NAME...] [@OUTPUT-DIRECTORY]
//
// Reads the members of the archive in order and writes each selected member (all of
// them when no names are given; names compare exactly, case included) as a file in
// the output directory, checking it against its stored CRC-16. &X shows progress, &S
// works silently (warnings still appear). Methods -lh0- (stored), -lh4- and -lh5-.
//
// Exit code 0 when the end of the archive is reached with every selected member
// written, also after CRC errors and members with an unknown method; 1 after a fatal
// error, and at the end when a member's file could not be created, so that a caller
// never takes a run that wrote nothing, or not all members, for a success. Critical
// errors (a write-protected or empty drive) are answered with Fail, without a prompt:
// the member is reported with "Can't open" or the run stops with "Unable to write". A
// stored name that names a drive, starts at a root, climbs with ".." or names a DOS
// device (PRN.TXT, SUB\LPT1, CON) is refused like a file that cannot be created, so an
// archive only writes files inside its output directory. A compressed stream that is
// used up before the member's size is reached ends the member there, with "CRC error".
// An archive cut short of its end byte stops with "Header sum error". A Ctrl-Break
// ends the run with exit code 2 (DOS alone would end it with 0, which a caller takes
// for a finished run); the files written so far stay, the last one perhaps cut short.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "interface/crt/crt.h"
#include "interface/dos/dos.h"
#include "libraries/lzh/archive_file.h"
#include "libraries/lzh/crc16.h"
#include "libraries/lzh/lzh.h"
#include "libraries/lzh/member_header.h"
#include "libraries/support/disk_errors.h"

namespace {

constexpr int OK = 0;
constexpr int FATAL = 1;  // a fatal error was reported: exit code 1
constexpr int END = 2;  // the end byte of the archive was read
constexpr size_t PIECE = lzh::WINDOW_SIZE;  // progress shows a dot for each
static_assert(PIECE <= lzh::MAX_PIECE);
constexpr size_t PATH_BUFFER = 256;  // output directory and stored name, with the NUL
constexpr int EXIT_BROKEN = 2;  // the exit code after a Ctrl-Break

struct Run {
    bool silent = false;
    std::string output_directory;
    std::vector<std::string> names;  // members to extract; empty: all
    extractor::ArchiveFile archive;
    extractor::Crc16 crc16;
    lzh::Decoder decoder;  // its window also takes each stored piece
    int files = 0;
    int not_written = 0;  // selected members whose file could not be created
};
Run run;

// Standard output and error are text streams, as in a DOS C runtime: each line feed
// goes out as carriage return and line feed, so every message starts at column 1.
void write_to(int handle, std::string_view text) {
    std::string out;
    out.reserve(text.size() + 4);
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    uint32_t done = 0;
    dos::write(handle, out.data(), static_cast<uint32_t>(out.size()), done);
}
void print(std::string_view text) { write_to(dos::STDOUT, text); }
void warn(std::string_view text) { write_to(dos::STDERR, text); }

// Reports a fatal error; the caller ends the run with exit code 1.
int fatal(std::string_view message) {
    if (!run.silent) warn("\n");
    warn(message);
    if (!run.silent) warn("\n");
    return FATAL;
}

int read_arguments(int argc, char* argv[]) {
    if (argc >= 2) {
        std::string_view mode = argv[1];
        if (mode.size() == 2 && mode[0] == '&' && (mode[1] == 'S' || mode[1] == 's')) run.silent = true;
        bool valid = mode.size() == 2 && mode[0] == '&' &&
                     (mode[1] == 'X' || mode[1] == 'x' || mode[1] == 'S' || mode[1] == 's');
        if (valid && argc >= 3) {
            int last = argc;
            if (argc > 3 && argv[argc - 1][0] == '@') {
                run.output_directory = argv[argc - 1] + 1;
                if (run.output_directory.empty() || run.output_directory.back() != '\\')
                    run.output_directory += '\\';
                last = argc - 1;
            }
            for (int i = 3; i < last; i++) run.names.emplace_back(argv[i]);
            return OK;
        }
    }
    return fatal("Illegal argument specified");
}

bool is_selected(const std::string& name) {
    if (run.names.empty()) return true;
    for (const std::string& wanted : run.names)
        if (wanted == name) return true;
    return false;
}

// Reads the next member header; END at the archive's end byte.
int read_member_header(extractor::MemberHeader& header) {
    const int size = run.archive.read_byte();
    if (size == 0) return END;
    // An archive that ends without its end byte has no valid header here either.
    const int checksum = run.archive.read_byte();
    std::array<uint8_t, 255> bytes{};
    if (size < 0 || checksum < 0) return fatal("Header sum error");
    const auto header_bytes = std::span<const uint8_t>(bytes.data(), static_cast<size_t>(size));
    if (run.archive.read(bytes.data(), header_bytes.size()) != header_bytes.size() ||
        extractor::header_sum(header_bytes) != checksum ||
        !extractor::parse_member_header(header_bytes, header))
        return fatal("Header sum error");
    return OK;
}

// Writes n bytes of the member's data (whole pieces of 8192 bytes but for the last) to
// its file in one DOS write, and adds them to the running CRC. Progress shows one dot
// for each piece written; a write that fails part way counts the whole pieces it wrote.
int write_pieces(int handle, const uint8_t* data, size_t n, uint16_t& crc) {
    uint32_t done = 0;
    const bool written = dos::write(handle, data, static_cast<uint32_t>(n), done) == dos::OK && done == n;
    const size_t pieces = written ? (n + PIECE - 1) / PIECE : done / PIECE;
    if (!run.silent && pieces > 0) warn(std::string(pieces, '.'));
    if (!written) return fatal("Unable to write");
    crc = run.crc16.update(crc, data, n);
    return OK;
}

// Reads the member's data (`data_size` bytes, after its extended headers) and writes
// the uncompressed bytes: a stored member in pieces of at most 8192, a compressed one in
// runs of such pieces, as large as the decoder delivers at once. Leaves the archive at
// the next header, whatever part of the data the decoder needed. A compressed stream
// that ends early ends the file with its last decoded byte and sets `damaged`; a bad
// code table stops the run after the whole pieces decoded before it.
int unpack_data(const extractor::MemberHeader& header, uint64_t data_size, int handle, uint16_t& crc,
                bool& damaged) {
    const bool stored = extractor::method_char(header) == '0';
    uint64_t data_left = data_size;
    if (stored)
        run.decoder.start_stored();
    else
        run.decoder.start(run.archive, data_size);
    for (uint32_t left = header.original_size; left > 0;) {
        if (stored) {
            const size_t n = left < PIECE ? left : PIECE;
            if (n > data_left || run.archive.read(run.decoder.place(n), n) != n) return fatal("Can't read");
            data_left -= n;
            if (int status = write_pieces(handle, run.decoder.piece(), n, crc); status != OK) return status;
            left -= static_cast<uint32_t>(n);
            continue;
        }
        const size_t n = left < lzh::MAX_PIECE ? left : lzh::MAX_PIECE;
        const lzh::Status status = run.decoder.decode(n);
        if (status == lzh::Status::OK) {
            if (int written = write_pieces(handle, run.decoder.piece(), n, crc); written != OK)
                return written;
            left -= static_cast<uint32_t>(n);
            continue;
        }
        size_t keep = run.decoder.produced();
        if (status != lzh::Status::STREAM_ENDED) keep -= keep % PIECE;
        if (keep > 0)
            if (int written = write_pieces(handle, run.decoder.piece(), keep, crc); written != OK)
                return written;
        if (status != lzh::Status::STREAM_ENDED) return fatal("Bad table");
        damaged = true;
        break;
    }
    run.archive.skip(stored ? data_left : run.decoder.unread());
    return OK;
}

// Skips the extended headers, each announced by the size field before it; returns the
// size of the data that follows them through `data_size`.
int skip_extended_headers(const extractor::MemberHeader& header, int64_t& data_size) {
    data_size = header.compressed_size;
    unsigned size = header.extended_size;
    while (size != 0) {
        warn("There's an extended header of size " + std::to_string(size) + ".\n");
        data_size -= size;
        std::array<uint8_t, 2> next{};
        if (size < 2 || !run.archive.skip(size - 2) || run.archive.read(next.data(), 2) != 2)
            return fatal("Can't read");
        size = static_cast<unsigned>(next[0] | next[1] << 8);
    }
    if (data_size < 0) return fatal("Can't read");
    return OK;
}

class OutputFile {
public:
    ~OutputFile() { close(); }
    int create(const std::string& path) { return dos::create(path, 0, handle_); }
    void close() {
        if (handle_ >= 0) dos::close(handle_);
        handle_ = -1;
    }
    int handle() const { return handle_; }

private:
    int handle_ = -1;
};

int extract_member(const extractor::MemberHeader& header) {
    const std::string path = run.output_directory + header.name;
    OutputFile file;
    if (!extractor::is_safe_member_name(header.name) || path.size() >= PATH_BUFFER ||
        file.create(path) != dos::OK || dos::is_device(file.handle())) {
        warn("Can't open " + path + "\n");
        run.archive.skip(header.compressed_size);
        run.not_written++;
        return OK;
    }
    if (!run.silent) print("Extracting " + path + " ");

    uint16_t crc = 0;
    bool damaged = false;
    if (!extractor::is_known_method(header)) {
        warn("Unknown method: " + std::to_string(extractor::method_char(header)) + "\n");
        run.archive.skip(header.compressed_size);
    } else {
        int64_t data_size = 0;
        if (int status = skip_extended_headers(header, data_size); status != OK) return status;
        if (int status = unpack_data(header, static_cast<uint64_t>(data_size), file.handle(), crc, damaged);
            status != OK)
            return status;
    }
    file.close();
    if (!run.silent) print("\n");
    if (damaged || crc != header.crc) warn("CRC error\n");
    return OK;
}

// DOS has echoed "^C"; the run ends at once.
bool on_ctrl_break() { dos::exit(EXIT_BROKEN); }

}  // namespace

int dos_main(int argc, char* argv[]) {
    dos::set_break_handler(on_ctrl_break);
    if (read_arguments(argc, argv) != OK) return 1;
    dos::set_critical_handler(support::critical_error_fail);
    if (run.archive.open(argv[2]) != dos::OK)
        return fatal("Can't open archive '" + std::string(argv[2]) + "'");

    for (;;) {
        extractor::MemberHeader header;
        const int status = read_member_header(header);
        if (status == END) break;
        if (status != OK) return 1;
        if (is_selected(header.name)) {
            run.files++;
            if (extract_member(header) != OK) return 1;
        } else {
            run.archive.skip(header.compressed_size);
        }
    }
    if (!run.silent) print("  " + std::to_string(run.files) + " files\n");
    return run.not_written > 0 ? 1 : 0;
}
