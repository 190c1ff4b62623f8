// String routines of the C runtime.
#include "platform/crt/crt.h"

#include "platform/machine/text.h"

namespace crt {

std::string upper_case(std::string_view text) { return machine::ascii_upper(text); }

}  // namespace crt
