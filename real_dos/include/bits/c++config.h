// libstdc++'s configuration, with its extern templates off: the library's compiled
// part (libstdc++.a, built for i686) is never linked into a DOS program, so std::string
// and the other templates it would hold are instantiated in the program from the
// headers, for the i386.
#pragma once
#include_next <bits/c++config.h>
#undef _GLIBCXX_EXTERN_TEMPLATE
#define _GLIBCXX_EXTERN_TEMPLATE 0
