// AUTOEXEC.BAT on the disk: locating, reading and the rewrite with its backup.
//
// The rewrite, in order; a crash between any two steps leaves a complete file:
//   1. Leftovers of an earlier rewrite (AUTOEXEC.$$$, AUTOEXEC.BA$) go.
//   2. When the new file starts the introduction: its copy without that line is written
//      whole as AUTOEXEC.$$$ and renamed to AUTOEXEC.$OV in place of the older one.
//      When that fails, the new file is composed without the introduction's lines.
//   3. The new file is written whole as AUTOEXEC.$$$, given the old file's attributes,
//      and renamed to AUTOEXEC.BA$: from then on it counts as complete.
//   4. The older AUTOEXEC.OLD goes and AUTOEXEC.BAT takes its name (an old file that
//      holds nothing is deleted instead, so that it never replaces the backup).
//   5. AUTOEXEC.BA$ is renamed to AUTOEXEC.BAT; AUTOEXEC.OLD gets normal attributes.
// A crash between 4 and 5 leaves AUTOEXEC.BAT missing and the complete new file as
// AUTOEXEC.BA$; the next start of the editor and COMMAND.COM's boot rename it.
#include "programs/path_editor/autoexec_file.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "interface/dos/dos.h"
#include "programs/path_editor/autoexec_text.h"
#include "programs/path_editor/path_editor.h"

namespace path_editor {

namespace {

constexpr uint32_t kReadChunk = 0x8000;
constexpr uint32_t kWriteChunk = 0x8000;

// AUTOEXEC.BAT's name with another extension: ".OLD", ".$OV", ".BA$", ".$$$".
std::string sibling(std::string_view extension) {
    return run.autoexec_path.substr(0, run.autoexec_path.size() - 4) + std::string(extension);
}

bool exists(const std::string& path) {
    uint8_t attributes = 0;
    return dos::get_attributes(path, attributes) != dos::E_FILE_NOT_FOUND;
}

// Deletes a file whatever its attributes; true when it is gone.
bool clear_and_delete(const std::string& path) {
    dos::set_attributes(path, 0);
    return dos::remove_file(path) == dos::OK || !exists(path);
}

// Writes all of the bytes; false on an error or a short count (a full disk).
bool write_all(int handle, std::string_view bytes) {
    while (!bytes.empty()) {
        uint32_t done = 0;
        const uint32_t count = static_cast<uint32_t>(std::min<std::size_t>(bytes.size(), kWriteChunk));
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

// A start-up file that holds nothing DOS would run: only blanks and line ends before
// its end.
bool is_blank_text(std::string_view text) {
    text = text.substr(0, text.find(kCtrlZ));
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// A file holding exactly `bytes`, created anew; on any failure it is deleted again.
bool write_whole_file(const std::string& path, std::string_view bytes) {
    int handle = -1;
    if (dos::create(path, 0, handle) != dos::OK) return false;
    const bool written = write_all(handle, bytes);
    if (dos::close(handle) == dos::OK && written) return true;
    dos::remove_file(path);
    return false;
}

// Writes a file whole under the temporary name and then gives it its name, whose
// older file goes first. An older file that cannot be deleted is written over.
bool write_then_rename(const std::string& path, std::string_view bytes) {
    const std::string temporary = sibling(".$$$");
    if (!write_whole_file(temporary, bytes)) return false;
    if (clear_and_delete(path) && dos::rename(temporary, path) == dos::OK) return true;
    clear_and_delete(temporary);
    return write_whole_file(path, bytes);
}

// Step 3: the new file complete as AUTOEXEC.BA$, with the given attributes.
bool write_pending(std::string_view bytes, uint8_t attributes) {
    const std::string temporary = sibling(".$$$");
    if (!write_whole_file(temporary, bytes)) return false;
    // A failure to give the new file the old attributes does not stop the rewrite.
    if (attributes != 0) dos::set_attributes(temporary, attributes);
    if (dos::rename(temporary, sibling(".BA$")) == dos::OK) return true;
    clear_and_delete(temporary);
    return false;
}

// Steps 4 and 5. `keep_backup`: the old file becomes AUTOEXEC.OLD; otherwise it is
// deleted (when there is one) and AUTOEXEC.OLD stays as it is.
bool put_pending_in_place(bool had_file, bool keep_backup) {
    const std::string pending = sibling(".BA$");
    const std::string backup = sibling(".OLD");
    bool moved = true;
    if (had_file && keep_backup)
        moved = clear_and_delete(backup) && dos::rename(run.autoexec_path, backup) == dos::OK;
    else if (had_file)
        moved = clear_and_delete(run.autoexec_path);
    if (moved && dos::rename(pending, run.autoexec_path) == dos::OK) {
        if (had_file && keep_backup) dos::set_attributes(backup, 0);
        return true;
    }
    // The old file back under its name; with AUTOEXEC.BAT there, the new file goes.
    // Without it, the new file stays as AUTOEXEC.BA$ for the next start to put in place.
    const bool old_back =
        moved && had_file && keep_backup && dos::rename(backup, run.autoexec_path) == dos::OK;
    if (!moved || old_back || exists(run.autoexec_path)) clear_and_delete(pending);
    return false;
}

// Renames the complete new file of a rewrite that was cut off after step 4.
void finish_interrupted_rewrite() {
    const std::string pending = sibling(".BA$");
    if (!exists(run.autoexec_path) && exists(pending)) dos::rename(pending, run.autoexec_path);
}

bool starts_intro(std::string_view text) {
    for (std::string_view line : split_lines(text).lines)
        if (is_intro_line(line)) return true;
    return false;
}

NewContents new_contents(const InstallExtras& extras) {
    const std::string* old_text = run.file_state == FileState::read ? &run.old_text : nullptr;
    if (run.install && run.branches) return compose_branches(run.old_text, run.list.last_directory, extras);
    return compose(old_text, build_statement(run.list), extras);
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
    finish_interrupted_rewrite();
    std::string text;
    const bool missing = !exists(run.autoexec_path);
    if (read_all(run.autoexec_path, text)) {
        uint8_t attributes = dos::A_ARCHIVE;
        dos::get_attributes(run.autoexec_path, attributes);
        run.old_text = std::move(text);
        run.old_attributes = attributes;
        run.file_state = FileState::read;
        read_path_statements(run.old_text, run.list);
        run.branches = has_branches(run.old_text);
    }
    const bool nothing = missing || (run.file_state == FileState::read && is_blank_text(run.old_text));
    run.file_blank = nothing && !missing;
    std::string backup;
    if (nothing && read_all(sibling(".OLD"), backup) && !is_blank_text(backup))
        run.backup_text = std::move(backup);
}

bool restore_backup() {
    const bool had_file = exists(run.autoexec_path);
    clear_and_delete(sibling(".BA$"));
    if (!write_pending(run.backup_text, 0) || !put_pending_in_place(had_file, false)) return false;
    run.old_text = std::move(run.backup_text);
    run.backup_text.clear();
    run.old_attributes = dos::A_ARCHIVE;
    run.file_state = FileState::read;
    run.file_blank = false;
    run.list.entries.clear();
    read_path_statements(run.old_text, run.list);
    run.branches = has_branches(run.old_text);
    return true;
}

WriteResult write_autoexec() {
    const bool had_file = run.file_state == FileState::read;
    InstallExtras extras;
    if (run.install) {
        extras.wanted = true;
        extras.intro_line = intro_line(run.list.last_directory);
    }
    NewContents contents = new_contents(extras);
    if (run.install && run.branches && !contents.changed) return WriteResult::unchanged;
    if (contents.longest_statement > kCommandLineMax) return WriteResult::too_long;

    clear_and_delete(sibling(".$$$"));
    clear_and_delete(sibling(".BA$"));
    bool copy_written = false;
    if (contents.starts_intro) {
        copy_written = write_then_rename(sibling(".$OV"), contents.second_copy);
        if (!copy_written) {
            // Without its copy the introduction could not put the file back: it is left out.
            extras.wanted = false;
            extras.keep_intro_lines = false;
            contents = new_contents(extras);
        }
    }
    // A file that holds nothing is no backup: AUTOEXEC.OLD keeps what it holds.
    if (write_pending(contents.autoexec, had_file ? run.old_attributes : 0) &&
        put_pending_in_place(had_file, had_file && !run.file_blank))
        return WriteResult::written;
    // The copy goes again unless the new file still waits as AUTOEXEC.BA$ or the old
    // one starts the introduction too.
    if (copy_written && !exists(sibling(".BA$")) && !starts_intro(run.old_text))
        clear_and_delete(sibling(".$OV"));
    return WriteResult::failed;
}

}  // namespace path_editor
