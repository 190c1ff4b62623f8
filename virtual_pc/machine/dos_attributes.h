// How the DOS attributes of a host file are kept on the host. Read-only is the owner's
// host write permission; hidden, system and archive live in the extended attribute
// user.DOSATTRIB as the text "0x%02x", the form Samba and DOS emulators read and write;
// the directory bit is the host's own. The DOS services, the launcher's sample files and
// the test harness all use this one form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace machine {

inline constexpr const char* kDosAttribName = "user.DOSATTRIB";
// The bits user.DOSATTRIB holds: hidden, system and archive.
inline constexpr uint8_t kDosAttribBits = 0x02 | 0x04 | 0x20;

// The attribute's text for `bits` ("0x22"); bits it does not hold are left out.
std::string dos_attrib_text(uint8_t bits);
// The bits of an attribute's text, read tolerantly as other writers leave it: "0x22",
// "0x22" with a NUL after it, or a plain decimal number; 0 for anything else.
uint8_t dos_attrib_bits(std::string_view text);

// user.DOSATTRIB of a host path, set or read by path (a link is followed, as the
// host's own tools do); for tools that prepare or inspect a drive from the host side.
bool write_dos_attrib(const std::string& host_path, uint8_t bits);
// The DOS attribute byte of a host file or directory: user.DOSATTRIB, read-only from
// the owner's write permission, directory from the host; 0 when it is not there.
uint8_t host_dos_attributes(const std::string& host_path);
// Gives a host file the DOS attributes `attr`: user.DOSATTRIB, and read-only as its
// host write permission (every write permission taken away, or the owner's given back).
void set_host_dos_attributes(const std::string& host_path, uint8_t attr);

}  // namespace machine
