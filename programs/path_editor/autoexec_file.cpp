// AUTOEXEC.BAT on the disk: locating, reading and the rewrite with its backup.
//
// The rewrite, in order:
//   1. AUTOEXEC.OLD goes (attributes cleared first); AUTOEXEC.BAT is renamed to it and
//      its attributes cleared; it must open for reading again.
//   2. AUTOEXEC.BAT is created anew (with create-new when there was no file to read, so
//      that a file that exists but could not be read is never overwritten).
//   3. Install mode: AUTOEXEC.$OV is written whole first. When it cannot be written,
//      the install extras are left out.
//   4. The new contents are written, the file closed and given the old attributes.
// A failure after step 1 puts the old file back as AUTOEXEC.BAT: the incomplete new
// file is deleted (or, should that fail, renamed to AUTOEXEC.$$$), the backup renamed
// back, and a copy of it written as AUTOEXEC.OLD again. When the incomplete file
// stays or the backup cannot be renamed back, the old contents are written as
// AUTOEXEC.BAT; only when even that fails does AUTOEXEC.OLD alone hold them.
#include "programs/path_editor/autoexec_file.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "programs/path_editor/autoexec_text.h"
#include "programs/path_editor/path_editor.h"
#include "interface/dos/dos.h"

namespace path_editor {

namespace {

constexpr uint32_t kReadChunk = 4096;

// AUTOEXEC.BAT's name with another extension: ".OLD", ".$OV", ".$$$".
std::string sibling(std::string_view extension) {
    return run.autoexec_path.substr(0, run.autoexec_path.size() - 4) + std::string(extension);
}

void clear_and_delete(const std::string& path) {
    dos::set_attributes(path, 0);
    dos::remove_file(path);
}

// Writes all of the bytes; false on an error or a short count (a full disk).
bool write_all(int handle, std::string_view bytes) {
    while (!bytes.empty()) {
        uint32_t done = 0;
        const uint32_t count = static_cast<uint32_t>(std::min<std::size_t>(bytes.size(), 0x8000));
        if (dos::write(handle, bytes.data(), count, done) != dos::OK || done == 0) return false;
        bytes.remove_prefix(done);
    }
    return true;
}

// Reads the whole file; false when it cannot be opened or read to its end.
bool read_all(const std::string& path, std::string& text) {
    int handle = -1;
    if (dos::open(path, dos::O_READ, handle) != dos::OK) return false;
    text.clear();
    std::string chunk(kReadChunk, '\0');
    bool ok = true;
    while (true) {
        uint32_t done = 0;
        if (dos::read(handle, chunk.data(), kReadChunk, done) != dos::OK) {
            ok = false;
            break;
        }
        if (done == 0) break;
        text.append(chunk.data(), done);
    }
    return dos::close(handle) == dos::OK && ok;
}

// A new file holding exactly `bytes`; on any failure it is deleted again.
bool write_whole_file(const std::string& path, std::string_view bytes) {
    int handle = -1;
    if (dos::create(path, 0, handle) != dos::OK) return false;
    const bool written = write_all(handle, bytes);
    if (dos::close(handle) == dos::OK && written) return true;
    dos::remove_file(path);
    return false;
}

// An incomplete new AUTOEXEC.BAT goes: deleted, or set aside as AUTOEXEC.$$$ when it
// cannot be deleted. False when it stays.
bool discard_new_file() {
    if (dos::remove_file(run.autoexec_path) == dos::OK) return true;
    const std::string aside = sibling(".$$$");
    clear_and_delete(aside);
    return dos::rename(run.autoexec_path, aside) == dos::OK;
}

// Puts the old file back after a failure past the rename: the new file (when one was
// created) goes, the backup takes its name again, and a copy of it stays as the backup.
// When the new file cannot go or the backup cannot be renamed back, the old contents
// are written as AUTOEXEC.BAT instead, and the backup stays as it is.
void restore_old_file(bool new_file_made) {
    const std::string backup = sibling(".OLD");
    const bool backup_renamed =
        (!new_file_made || discard_new_file()) && dos::rename(backup, run.autoexec_path) == dos::OK;
    if (backup_renamed) {
        write_whole_file(backup, run.old_text);
    } else if (!write_whole_file(run.autoexec_path, run.old_text)) {
        // The old contents written over the incomplete file (or as a new one) have
        // not taken either: the backup is what holds them.
        return;
    }
    dos::set_attributes(run.autoexec_path, run.old_attributes);
}

// Step 1: the old file becomes the backup. False when that fails (nothing changed).
bool make_backup() {
    const std::string backup = sibling(".OLD");
    clear_and_delete(backup);
    if (dos::rename(run.autoexec_path, backup) != dos::OK) return false;
    dos::set_attributes(backup, 0);
    int handle = -1;
    if (dos::open(backup, dos::O_READ, handle) != dos::OK) {
        restore_old_file(false);
        return false;
    }
    dos::close(handle);
    return true;
}

// Step 3: the install copy, complete or not at all. Returns whether it was written.
bool write_second_copy(const std::string& contents) {
    const std::string copy = sibling(".$OV");
    dos::remove_file(copy);
    return write_whole_file(copy, contents);
}

}  // namespace

bool locate_autoexec() {
    const std::string comspec = dos::get_env("COMSPEC");
    if (comspec.empty()) return false;
    const std::string drive = comspec.size() >= 2 && comspec[1] == ':' ? comspec.substr(0, 2) : "";
    run.autoexec_path = drive + "\\AUTOEXEC.BAT";
    return true;
}

char autoexec_drive_letter() {
    // A COMSPEC without a drive names the current drive's AUTOEXEC.BAT.
    if (run.autoexec_path.size() >= 2 && run.autoexec_path[1] == ':') return run.autoexec_path[0];
    return static_cast<char>('A' + dos::get_current_drive());
}

void read_autoexec() {
    std::string text;
    if (!read_all(run.autoexec_path, text)) return;
    uint8_t attributes = dos::A_ARCHIVE;
    dos::get_attributes(run.autoexec_path, attributes);
    run.old_text = std::move(text);
    run.old_attributes = attributes;
    run.file_state = FileState::read;
    read_path_statements(run.old_text, run.list);
}

bool write_autoexec() {
    const bool had_file = run.file_state == FileState::read;
    if (had_file && !make_backup()) return false;

    int handle = -1;
    const int created = had_file ? dos::create(run.autoexec_path, 0, handle)
                                 : dos::create_new(run.autoexec_path, 0, handle);
    if (created != dos::OK) {
        if (had_file) restore_old_file(false);
        return false;
    }

    const std::string statement = build_statement(run.list);
    const std::string* old_text = had_file ? &run.old_text : nullptr;
    InstallExtras extras;
    if (run.install) {
        extras = {true, intro_line(run.list.last_directory)};
        extras.wanted = write_second_copy(compose(old_text, statement, extras).second_copy);
    }
    const NewContents contents = compose(old_text, statement, extras);
    const bool written = write_all(handle, contents.autoexec);
    if (dos::close(handle) != dos::OK || !written) {
        if (extras.wanted) dos::remove_file(sibling(".$OV"));
        if (had_file) restore_old_file(true);
        else discard_new_file();
        return false;
    }
    if (had_file) dos::set_attributes(run.autoexec_path, run.old_attributes);
    return true;
}

}  // namespace path_editor
