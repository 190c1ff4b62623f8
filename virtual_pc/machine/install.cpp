// Putting the built programs on a machine's drives.
#include "virtual_pc/machine/install.h"

#include <sys/stat.h>

#include <filesystem>

#include "interface/text/text.h"

namespace fs = std::filesystem;

namespace machine {

std::string install_dir_of(std::string_view dos_name, std::string_view product_dir) {
    if (dos_name == "COMMAND.COM") return "C:\\";
    if (dos_name == "FORMAT.COM") return "C:\\DOS";
    return std::string(product_dir);
}

bool host_path_below(const std::string& root, std::string_view dos_path, std::string& host) {
    fs::path p = root;
    std::string name;
    auto add = [&]() {
        if (name == "..") return false;
        if (!name.empty() && name != ".") p /= ascii_upper(name);
        name.clear();
        return true;
    };
    for (char c : dos_path) {
        if (c != '\\' && c != '/') {
            name += c;
        } else if (!add()) {
            return false;
        }
    }
    if (!add()) return false;
    host = p.string();
    return true;
}

bool make_host_dir(const Config& config, std::string_view dos_dir, std::string& host, std::string& error) {
    const std::string given(dos_dir);
    if (dos_dir.size() < 2 || dos_dir[1] != ':' || ascii_upper(dos_dir[0]) < 'A' ||
        ascii_upper(dos_dir[0]) > 'Z') {
        error = "'" + given + "' is not a DOS directory such as C:\\ORVALDOS";
        return false;
    }
    const int d = ascii_upper(dos_dir[0]) - 'A';
    if (!config.drives[d].configured) {
        error = "drive " + std::string(1, static_cast<char>('A' + d)) + ": is not in machine.ini";
        return false;
    }
    std::string path;
    if (!host_path_below(config.drives[d].host_path, dos_dir.substr(2), path)) {
        error = "'" + given + "' must not climb with '..'";
        return false;
    }
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) {
        error = "cannot make " + path + ": " + ec.message();
        return false;
    }
    host = path;
    return true;
}

bool copy_program(const std::string& from, const std::string& to, std::string& error) {
    std::error_code ec;
    fs::create_directories(fs::path(to).parent_path(), ec);
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        error = "cannot copy " + fs::path(from).filename().string() + ": " + ec.message();
        return false;
    }
    ::chmod(to.c_str(), 0755);
    return true;
}

bool install_program(const Config& config, const std::string& built_dir, std::string_view dos_name,
                     std::string_view product_dir, std::string& error) {
    std::string dir;
    if (!make_host_dir(config, install_dir_of(dos_name, product_dir), dir, error)) return false;
    const std::string name(dos_name);
    return copy_program((fs::path(built_dir) / name).string(), (fs::path(dir) / name).string(), error);
}

bool install_programs(const Config& config, const std::string& built_dir, std::string_view product_dir,
                      std::string& error) {
    std::error_code ec;
    if (!fs::is_directory(built_dir, ec)) {
        error = "no built programs in " + built_dir + " (build the project first)";
        return false;
    }
    // The three directories are made first, as an installation leaves them even when
    // a copy fails.
    std::string host;
    for (std::string_view dir : {product_dir, std::string_view("C:\\"), std::string_view("C:\\DOS")})
        if (!make_host_dir(config, ascii_upper(dir), host, error)) return false;
    for (const auto& entry : fs::directory_iterator(built_dir, ec)) {
        if (!entry.is_regular_file()) continue;
        if (!install_program(config, built_dir, entry.path().filename().string(), ascii_upper(product_dir),
                             error))
            return false;
    }
    return true;
}

}  // namespace machine
