# Toolchain of the real DOS build: clang and ld.lld making 32-bit code for the i386
# (no CMOV or any later instruction: DOSBox 0.74-3 hangs on CMOV), freestanding, with
# neither exceptions nor RTTI. How far it optimizes is the build's (cmake/dos_build.cmake). Only the header parts of the C++ library are used; what
# they call (the heap, the tree rebalancing of std::map and std::set, the throw hooks,
# the C library subset) comes from real_dos/runtime. The link makes the MZ .EXE itself
# (real_dos/runtime/dos.ld).
#
#   cmake -S . -B build-dos -DORVALE_TARGET=dos \
#         -DCMAKE_TOOLCHAIN_FILE=real_dos/cmake/toolchain.cmake
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_ASM_COMPILER clang)
set(CMAKE_C_COMPILER_TARGET i386-linux-gnu)
set(CMAKE_CXX_COMPILER_TARGET i386-linux-gnu)
set(CMAKE_ASM_COMPILER_TARGET i386-linux-gnu)
# Test links of the compiler checks would want a C library: a static archive is enough.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

get_filename_component(ORVALE_REAL_DOS_DIR ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
# -m32 on the host's target finds the 32-bit headers of lib32stdc++-12-dev and
# libc6-dev-i386; our include/ comes first and turns libstdc++'s extern templates off,
# so that every template the programs use is instantiated from the headers.
set(flags "-m32 -march=i386 -mtune=i386 -ffreestanding -fno-pic -fno-pie \
-fno-exceptions -fno-rtti -fno-asynchronous-unwind-tables -fno-unwind-tables \
-fno-stack-protector -fno-threadsafe-statics -ffunction-sections -fdata-sections \
-mno-sse -mno-mmx -mno-red-zone")
set(CMAKE_C_FLAGS_INIT "${flags}")
set(CMAKE_CXX_FLAGS_INIT "${flags} -isystem ${ORVALE_REAL_DOS_DIR}/include")
set(CMAKE_ASM_FLAGS_INIT "-m32")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32 -nostdlib -static -fuse-ld=lld -Wl,--gc-sections")
set(CMAKE_C_FLAGS_RELWITHDEBINFO_INIT "")
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO_INIT "")
set(CMAKE_C_FLAGS_RELEASE_INIT "")
set(CMAKE_CXX_FLAGS_RELEASE_INIT "")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
