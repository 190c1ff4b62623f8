// Start-up and arguments: the file name (or the answer to the prompt), its full path
// and display name, and the topic of help mode.
#include <string>
#include <string_view>

#include "interface/bios/bios.h"
#include "interface/crt/crt.h"
#include "interface/dos/dos.h"
#include "programs/viewer/viewer.h"

namespace viewer {

Viewer v;

namespace {

// Answers longer than this are cut; anything over 64 characters is refused anyway.
constexpr std::size_t kAnswerMax = 128;

// Ctrl-Break never ends the viewer.
bool ignore_break() { return true; }

// Disk and printer errors fail quietly; the caller reports them in its own words.
int fail_quietly(const dos::CriticalError&) { return dos::CRIT_FAIL; }

// One line from standard input, as the C runtime reads it: from the keyboard that is
// DOS's line input, echoed and ended by carriage return and line feed.
std::string read_answer() {
    std::string answer;
    for (;;) {
        char c = 0;
        uint32_t done = 0;
        if (dos::read(dos::STDIN, &c, 1, done) != dos::OK || done == 0 || c == '\n') break;
        if (c != '\r' && answer.size() < kAnswerMax) answer += c;
    }
    return answer;
}

void refuse_long_name() {
    clear_screen();
    console_write("File Description Cannot Be Greater Than 64 Characters\r\n");
    restore_keyboard_state();
    dos::exit(0);
}

void take_file_name(const std::string& name) {
    if (name.size() > kMaxNameLength) refuse_long_name();
    std::string full;
    if (dos::truename(name, full) != dos::OK) full = crt::upper_case(name);
    v.full_path = full;
    v.display_name = full.substr(0, kMaxNameLength);
}

void take_topic(std::string_view argument) {
    v.help_mode = true;
    v.topic = crt::upper_case(argument.substr(0, kMaxTopicLength));
    if (!v.topic.empty() && v.topic.back() == '*') {
        v.encoded = true;
        v.topic.back() = ' ';
    }
    for (char& c : v.topic)
        if (c == '_') c = ' ';
}

}  // namespace

// An argument is present when it compares greater than a single blank: an empty one,
// a blank, or one that begins with a control character counts as absent.
bool argument_present(std::string_view argument) { return argument > std::string_view(" "); }

// The name without the blanks typed around it.
std::string trimmed(std::string_view name) {
    const std::size_t first = name.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(name.substr(first, name.find_last_not_of(' ') - first + 1));
}

void take_arguments(int argc, char* argv[]) {
    std::string name = argc > 1 ? trimmed(argv[1]) : std::string();
    if (!argument_present(name)) {
        console_write("Name of file to view? ");
        name = trimmed(read_answer());
        if (!argument_present(name)) leave();
    }
    take_file_name(name);
    if (argc > 2 && argument_present(argv[2])) take_topic(argv[2]);
}

// Start-up up to the first screen: video, Ctrl-Break, the printer, cursor shape,
// keyboard flags, arguments, loading, then the frame and the text rows.
void start_up(int argc, char* argv[]) {
    choose_video();
    dos::set_break_handler(ignore_break);
    dos::set_critical_handler(fail_quietly);
    open_printer();
    bios::get_cursor_shape(v.cursor_start, v.cursor_end);
    save_keyboard_state();
    take_arguments(argc, argv);
    load_file();

    hide_cursor();
    clear_screen();
    v.top = v.current = v.column = 1;
    draw_frame();
    draw_text_rows();
}

}  // namespace viewer
