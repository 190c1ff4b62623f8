// Writing to a DOS handle from the runtime itself, before and beneath the dos::
// services (start-up messages, fatal errors, fprintf).
#pragma once

#include <cstddef>

namespace real_dos {

// INT 21h/40h through the transfer buffer; the bytes written.
size_t write_handle(int handle, const void* data, size_t size);

}  // namespace real_dos
