// The installation scene (background, status bar, the banner that rises), the main
// menu and the welcome question.
#include <string>

#include "interface/bios/bios.h"
#include "programs/setup/setup.h"

namespace setup {

namespace {

// Double horizontal line and double cross, the pattern of the background.
const std::string kPattern = "\xCD\xCE\xCD\xCE";

// Windows that stay up for the whole run.
winkit::Window background, status_bar, banner;

// Rows and column of the banner's top left corner. At the start it covers rows 18 to 22, just
// above the status bar on row 23.
constexpr int kBannerStartTop = 18, kBannerEndTop = 1, kBannerLeft = 12;
constexpr uint32_t kBannerStepMs = 15;

}  // namespace

// Opens the three lasting windows from back to front, so that the banner lies over the background.
// They are held at file level and so stay open when this method returns.
void draw_scene() {
    open_or_fail(background, window_spec(0, 0, 23, 79, 0x2A, 0x2A, false, winkit::Border::none));
    std::string fill;
    // Four characters go into 80 columns without a remainder, so the pattern starts afresh at the
    // left edge of a row and the crosses stand in columns.
    for (int i = 0; i < 492; i++) fill += kPattern;
    background.write(fill, 0x2A);

    open_or_fail(status_bar, window_spec(23, 0, 24, 79, 0x17, 0x17, false, winkit::Border::none));
    std::string line;
    // Twenty times four characters is exactly one row of 80.
    for (int i = 0; i < 20; i++) line += kPattern;
    status_bar.put(0, 0, line, 0x17);
    status_bar.put_centred(1, " Orvale DOS Hard Disk Installation ", 0x1F);

    open_or_fail(banner,
                 window_spec(kBannerStartTop, kBannerLeft, kBannerStartTop + 4, 67, 0x5C, 0x5C, false));
    banner.put_centred(0, "Welcome to Orvale DOS", 0x5F);
    banner.put_centred(1, "(DEMO Release 1.1)", 0x5F);
    banner.put_centred(2, "Plain English in place of DOS commands", 0x5B);
    // Moves from row 17 up to row 1, one row at a time: 17 steps of 15 ms, about a quarter of a
    // second.
    for (int top = kBannerStartTop - 1; top >= kBannerEndTop; top--) {
        bios::delay_ms(kBannerStepMs);
        banner.move_to(top, kBannerLeft);
    }
    // The banner opens without a shadow and gets it here, once it has stopped moving.
    banner.set_shadow(true);
}

// Returns only when the installation is to begin; a failed menu or another choice ends the run.
void main_menu() {
    winkit::Window menu;
    open_or_fail(menu, window_spec(10, 27, 15, 53, 0x19, 0x19));
    menu.title("[ Main Menu ]", winkit::Place::centre, 0x1E);
    const std::vector<winkit::MenuItem> items = {{1, 0, "Begin Installation", 'B'},
                                                 {2, 0, "Abort Installation", 'A'}};
    const winkit::MenuStyle style{26, 3, 0x1B, 0x1F, 0x71};
    const int chosen = winkit::bar_menu(menu, items, style, 0);
    if (chosen == winkit::kMenuFailed) fail_with(ERROR_WINDOW);
    // The result is the item's index, not the 1 or 2 it was given above: 0 is Begin Installation.
    // Abort and a menu left without a choice both end here.
    if (chosen != 0) end_with(END_NOT_INSTALLED);
    menu.close();
}

void welcome() {
    winkit::Window w;
    open_or_fail(w, window_spec(6, 3, 22, 77, 0x4F, 0x4F));
    w.title("[ Welcome to Orvale DOS ]", winkit::Place::left, 0x4B);
    winkit::show_cursor();

    // Coloured words close with base(), which returns to the window's own attribute; without it
    // the colour would run on into the text after them.
    const std::string name = winkit::fg(0x9) + "Orvale DOS" + winkit::base();
    auto green = [](const char* words) { return winkit::fg(0xA) + words + winkit::base(); };
    const std::string end = "\n\r";
    std::string text = "\n";
    text += "      Thank you for trying this DEMO version of " + name + ", the" + end;
    text += " " + green("natural language") + " alternative to DOS commands.  With " + name + "," + end;
    text += " you simply type in your DOS-like requests using " + green("ordinary ENGLISH") + " - no" + end;
    text += " more worrying about inflexible DOS syntax!  " + name + " is actually" + end;
    text += " an artificially intelligent " + green("natural language processor") + " specifically" + end;
    text += " designed to understand ordinary English words and phrases." + end + end;
    text += "      To get started with " + name + ", simply type ";
    text += winkit::fg(0xE) + "$ " + winkit::fg(0xC) + "<ENTER>" + winkit::base() + " anytime" + end;
    text += " after you've completed this installation.  You'll then get" + end;
    text += " more info and tips on how to use " + name + " and all the" + end;
    text += " details on the many powerful features available for you to try in this" + end;
    text += " DEMO version.  " + winkit::fg(0xD) + "It's about time something intelligent happened to DOS!" +
            winkit::base() + end;
    // write_marked is needed here because the text carries the colour marks from fg() and base().
    w.write_marked(text, 0x4F);

    w.put_centred(14, "Are you ready to continue with the installation? ", 0x4E);
    // Puts the answer right behind the question. The window is 73 columns wide inside and the
    // question 49 characters long, so it starts at (73 - 49) / 2 = 12 and ends before column 61.
    w.at(14, 61);
    // Drops keys typed ahead, so that the answer is given to the question now on the screen.
    winkit::discard_typed_keys();
    if (winkit::ask_key(w, "YN", 'Y', 0x4B, 'N') != 'Y') end_with(END_NOT_INSTALLED);
    w.close();
}

}  // namespace setup
