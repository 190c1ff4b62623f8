// What the C++ library headers and the compiler call beyond the heap: new and delete,
// the checks of the containers (__throw_*), static destructors (__cxa_atexit, which a
// DOS program does not need to run: DOS takes all its memory back at exit) and the pure
// virtual call. Without exceptions, every failed check ends the program with a message.
#include <cstdlib>
#include <new>

#include "real_dos/runtime/runtime.h"

extern "C" {
void* __dso_handle = nullptr;
int __cxa_atexit(void (*)(void*), void*, void*) { return 0; }
void __cxa_pure_virtual() { real_dos::fatal("pure virtual call"); }
}

namespace std {
const nothrow_t nothrow{};
void __throw_bad_alloc() { real_dos::fatal("Not enough memory"); }
void __throw_bad_array_new_length() { real_dos::fatal("Not enough memory"); }
void __throw_length_error(const char* what) { real_dos::fatal(what); }
void __throw_logic_error(const char* what) { real_dos::fatal(what); }
void __throw_out_of_range(const char* what) { real_dos::fatal(what); }
void __throw_out_of_range_fmt(const char* what, ...) { real_dos::fatal(what); }
void __throw_invalid_argument(const char* what) { real_dos::fatal(what); }
void __throw_bad_function_call() { real_dos::fatal("bad function call"); }
}  // namespace std

void* operator new(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) real_dos::fatal("Not enough memory");
    return p;
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
