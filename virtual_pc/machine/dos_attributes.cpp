// The host form of DOS attributes: user.DOSATTRIB and the host mode bits.
#include "virtual_pc/machine/dos_attributes.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace machine {

std::string dos_attrib_text(uint8_t bits) {
    char text[8];
    const int n = std::snprintf(text, sizeof text, "0x%02x", bits & kDosAttribBits);
    return std::string(text, static_cast<size_t>(n));
}

uint8_t dos_attrib_bits(std::string_view text) {
    // strtoul reads a terminated string: the text up to a NUL, at most what a value of
    // this attribute can sensibly hold (it is read for every entry of a directory, so
    // without an allocation).
    char value[64];
    const size_t n = std::min(text.substr(0, text.find('\0')).size(), sizeof value - 1);
    text.copy(value, n);
    value[n] = '\0';
    const char* p = value;
    while (*p == ' ' || *p == '\t') ++p;
    char* end = nullptr;
    unsigned long v;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X'))
        v = std::strtoul(p + 2, &end, 16);
    else
        v = std::strtoul(p, &end, 10);
    if (end == p) return 0;
    return static_cast<uint8_t>(v & kDosAttribBits);
}

bool write_dos_attrib(const std::string& host_path, uint8_t bits) {
    const std::string text = dos_attrib_text(bits);
    return ::setxattr(host_path.c_str(), kDosAttribName, text.data(), text.size(), 0) == 0;
}

uint8_t host_dos_attributes(const std::string& host_path) {
    struct stat st {};
    if (::stat(host_path.c_str(), &st) != 0) return 0;
    char text[64];
    const ssize_t n = ::getxattr(host_path.c_str(), kDosAttribName, text, sizeof text);
    uint8_t attr = n > 0 ? dos_attrib_bits(std::string_view(text, static_cast<size_t>(n))) : 0;
    if (!(st.st_mode & S_IWUSR)) attr |= 0x01;
    if (S_ISDIR(st.st_mode)) attr |= 0x10;
    return attr;
}

void set_host_dos_attributes(const std::string& host_path, uint8_t attr) {
    write_dos_attrib(host_path, attr);
    struct stat st {};
    if (::stat(host_path.c_str(), &st) != 0) return;
    mode_t mode = st.st_mode & 07777;
    if (attr & 0x01)
        mode &= ~static_cast<mode_t>(0222);
    else
        mode |= S_IWUSR;
    ::chmod(host_path.c_str(), mode);
}

}  // namespace machine
