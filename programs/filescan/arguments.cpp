// The request grammar: argument 1 says where to search ("*" a tree, "#" one directory,
// "[" a list of drives), every further argument is an option (+A +S -A -S patterns,
// {D unhide, }D hide, /D delete, /X execute).
#include <cctype>

#include "interface/crt/crt.h"
#include "libraries/support/colour_roles.h"
#include "libraries/support/console.h"
#include "libraries/support/finish.h"
#include "libraries/support/paths.h"
#include "programs/filescan/filescan.h"
#include "programs/filescan/profile.h"

namespace filescan {

namespace {

[[noreturn]] void argument_error(const std::string& text) {
    support::print_in(support::colour_error(), text);
    support::finish(1);
}

// A path argument that cannot be searched: "Sorry!  " and the reason.
[[noreturn]] void refuse_path(support::PathStatus status) {
    const std::string& path = run.request.search_path;
    const char letter = path.empty() ? '?' : path[0];
    std::string text = "Sorry!  ";
    if (status == support::PATH_NO_DRIVE)
        text += support::format_text("Drive %c: is not present.\n\r", letter);
    else if (status == support::PATH_NOT_READY)
        text += support::format_text("Drive %c: is not ready.\n\r", letter);
    else if (status == support::PATH_TOO_DEEP)
        text += path + " is too deep for DOS to search.\n\r";
    else
        text += path + " does not exist!\n\r";
    argument_error(text);
}

void read_path_argument(const std::string& arg) {
    FileRequest& request = run.request;
    request.recursive = arg[0] == '*';
    request.search_path = arg.substr(1);
    // An empty path is the current directory: it is checked as ".", while the heading
    // still shows the path as it was typed.
    std::string checked = request.search_path.empty() ? std::string(".") : request.search_path;
    const support::PathStatus status = check_path(checked);
    if (!request.search_path.empty()) request.search_path = checked;
    if (status != support::PATH_DIRECTORY && status != support::PATH_ROOT) refuse_path(status);
}

void read_drive_list(const std::string& arg) {
    FileRequest& request = run.request;
    request.drive_list_mode = true;
    request.search_path = arg;
    // More drives than a request holds are refused rather than cut off.
    std::size_t letters = 0;
    for (std::size_t i = 1; i < arg.size(); ++i)
        if (arg[i] != '#') ++letters;
    if (letters > kMaxDrives) argument_error(support::format_text("Error in Parameter %s!\n\r", arg.c_str()));
    request.drives = support::parse_drive_list(arg);
}

// Appends a pattern to its list; a pattern or a list longer than a request holds is
// refused, naming the whole option.
void add_pattern(std::vector<std::string>& list, const std::string& option) {
    const std::string pattern = option.substr(2);
    if (pattern.size() > kMaxPatternLength || list.size() >= kMaxPatterns)
        argument_error(support::format_text("Error in Parameter %s!\n\r", option.c_str()));
    list.push_back(pattern);
}

void read_option(const std::string& option) {
    FileRequest& request = run.request;
    const char second = option.size() > 1 ? option[1] : '\0';
    switch (option[0]) {
        case '+':
            if (second == 'A')
                add_pattern(request.plus_a_specs, option);
            else if (second == 'S')
                add_pattern(request.plus_s_specs, option);
            else
                argument_error(support::format_text("Error in Parameter %s!\r\n",
                                                    option.size() > 2 ? option.c_str() + 2 : ""));
            return;
        case '-':
            if (second == 'A')
                add_pattern(request.minus_a_specs, option);
            else if (second == 'S')
                add_pattern(request.minus_s_specs, option);
            else
                argument_error(support::format_text("Error in Parameter %s!\n\r", option.c_str()));
            return;
        case '{':
            if (second != 'D')
                argument_error(support::format_text("Error in Parameter %s!\n\r", option.c_str()));
            request.unhide_mode = true;
            return;
        case '}':
            if (second != 'D')
                argument_error(support::format_text("Error in Parameter %s!\n\r", option.c_str()));
            request.hide_mode = true;
            return;
        case '/':
            if (second == 'D')
                request.delete_mode = true;
            else if (second == 'X')
                request.execute_mode = true;
            else
                argument_error(support::format_text("Error in Parameter %s!\n\r", option.c_str()));
            return;
        default: return;  // not an option of this program: ignored
    }
}

}  // namespace

void read_arguments(std::vector<std::string>& args) {
    for (std::string& arg : args) arg = crt::upper_case(arg);

    const std::string& where = args[1];
    if (!where.empty() && (where[0] == '*' || where[0] == '#'))
        read_path_argument(where);
    else if (!where.empty() && where[0] == '[')
        read_drive_list(where);
    else
        argument_error("Error in arguments.\n\r");

    for (std::size_t i = 2; i < args.size(); ++i)
        if (!args[i].empty()) read_option(args[i]);
}

}  // namespace filescan
