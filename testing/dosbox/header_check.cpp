// Compiled at configure time with -m32: the 32-bit C++ headers are installed.
#include <map>
#include <string>
