# What every libFuzzer project of the tree shares (each is a project of its own, so that
# the normal build never needs clang): clang, C++20, and
#   orvale_fuzz_target(TARGET SOURCES...)
# which builds one fuzz target with the address and undefined-behaviour sanitizers and
# the repository root on its include path.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "The fuzz target needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(ROOT ${CMAKE_CURRENT_LIST_DIR}/..)

function(orvale_fuzz_target target)
  add_executable(${target} ${ARGN})
  target_include_directories(${target} PRIVATE ${ROOT})
  target_compile_options(${target} PRIVATE -g -O1 -Wall -Wextra
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
endfunction()
