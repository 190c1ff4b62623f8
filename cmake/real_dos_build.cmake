# The real DOS build beside the virtual PC's: every program as a DOS .EXE
# (ORVALE_TARGET=dos, real_dos/README.md), made in the build folder dos-target/ of this
# one by the target real_dos_build, when clang, ld.lld and the 32-bit C++ headers are
# there. The DOSBox tests (testing/dosbox) and the diskette image
# (distribution/ORVALE.IMG) take its programs from dos-target/dos. Sanitizer builds
# leave it out: the DOS programs do not change with them. Sets ORVALE_REAL_DOS_BUILD
# when the target is made.
option(ORVALE_DOS_BUILD "Build the programs for a real DOS too (tested in DOSBox, put on the diskette image)" ON)
set(ORVALE_REAL_DOS_BUILD)
if(NOT ORVALE_DOS_BUILD OR ORVALE_SANITIZE)
  return()
endif()
find_program(ORVALE_CLANGXX clang++)
find_program(ORVALE_LD_LLD ld.lld)
if(NOT ORVALE_CLANGXX OR NOT ORVALE_LD_LLD)
  message(STATUS "Real DOS build left out: it needs clang and ld.lld (tools/install-packages)")
  return()
endif()
execute_process(COMMAND ${ORVALE_CLANGXX} -m32 -march=i386 -std=c++20 -fsyntax-only -x c++ -
                INPUT_FILE ${CMAKE_SOURCE_DIR}/testing/dosbox/header_check.cpp
                RESULT_VARIABLE headers_missing OUTPUT_QUIET ERROR_QUIET)
if(headers_missing)
  message(STATUS "Real DOS build left out: it needs the 32-bit C++ headers "
                 "(lib32stdc++-12-dev, libc6-dev-i386; tools/install-packages)")
  return()
endif()

include(ExternalProject)
set(ORVALE_REAL_DOS_BUILD ${CMAKE_BINARY_DIR}/dos-target)
ExternalProject_Add(real_dos_build
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${ORVALE_REAL_DOS_BUILD}
  CMAKE_ARGS -DORVALE_TARGET=dos -DCMAKE_BUILD_TYPE=Release
             -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/real_dos/cmake/toolchain.cmake
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  USES_TERMINAL_BUILD ON)
