// String routines of the C runtime.
#include "interface/crt/crt.h"

#include "interface/text/text.h"

namespace crt {

std::string upper_case(std::string_view text) { return machine::ascii_upper(text); }

}  // namespace crt
