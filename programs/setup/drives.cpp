// The search for hard disks with room for the product, and the choice among them.
#include <string>

#include "interface/dos/dos.h"
#include "programs/setup/setup.h"

namespace setup {

// Fills run.drives and run.suggested, which choose_drive then relies on. It returns only when at
// least one drive has room.
void find_drives() {
    winkit::Window w;
    open_or_fail(w, window_spec(12, 24, 14, 57, 0x20, 0x2F));
    w.put(0, 0, "  Searching drives for space...", 0x2F);

    quietly([] {
        // Selecting the current drive again tells how many drives DOS knows.
        const int drive_count = dos::select_drive(dos::get_current_drive());
        uint32_t most = 0;
        // Here drives count from 0, so 2 is C:, but get_free_space counts from 1 and needs 3 for
        // C:.
        for (int drive = 2; drive < drive_count; drive++) {  // from C:; A: and B: never
            dos::DiskSpace space;
            if (dos::get_free_space(drive + 1, space) != dos::OK) continue;
            const uint32_t free_bytes = static_cast<uint32_t>(space.free_clusters) * space.bytes_per_sector *
                                        space.sectors_per_cluster;
            // Exactly kSpaceNeeded bytes free is not enough.
            if (free_bytes <= kSpaceNeeded) continue;
            const char letter = static_cast<char>('A' + drive);
            // On a tie the earlier letter stays suggested. The index is taken before push_back,
            // when size() is still the position the new entry will get.
            if (run.drives.empty() || free_bytes > most) {
                most = free_bytes;
                run.suggested = static_cast<int>(run.drives.size());
            }
            run.drives.push_back({letter, std::string(" ") + letter + ":"});
        }
        return 0;
    });
    if (run.drives.empty()) fail_with(ERROR_NO_SPACE);
    // The mark waits until the search is over, as a later drive may have more room. The check
    // above keeps the index valid, for fail_with does not return.
    run.drives[static_cast<size_t>(run.suggested)].entry += " - SUGGESTED";
    w.close();
}

void choose_drive() {
    const int k = static_cast<int>(run.drives.size());
    winkit::Window w;
    // The bottom edge grows with the list: three drives give rows 5 to 9, with rows 6 to 8 inside
    // the border.
    open_or_fail(w, window_spec(5, 19, k + 6, 36, 0x6D, 0x6D));
    w.title("[ Select Drive ]", winkit::Place::centre, 0x6E);
    std::vector<winkit::MenuItem> items;
    for (int i = 0; i < k; i++) {
        const Drive& d = run.drives[static_cast<size_t>(i)];
        items.push_back({i, 0, d.entry, d.letter});
    }
    const winkit::MenuStyle style{17, 0, 0x6F, 0x6B, 0x71};
    const int chosen = winkit::bar_menu(w, items, style, run.suggested);
    // Tested first, so that a menu that failed ends with exit code 1 and one left without a choice
    // with 0.
    if (chosen == winkit::kMenuFailed) fail_with(ERROR_WINDOW);
    if (chosen < 0) end_with(END_NOT_INSTALLED);
    run.target_drive = run.drives[static_cast<size_t>(chosen)].letter;
    run.target = std::string(1, run.target_drive) + ":\\ORVALDOS";
    w.close();
}

}  // namespace setup
