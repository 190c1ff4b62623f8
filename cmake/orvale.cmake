# orvale_static_runtime(TARGET)
#   Links the C++ runtime (libstdc++, libgcc) into a program, so that starting it loads
#   and relocates no C++ library: a run starts several processes, each of them should
#   start in well under a millisecond. The C library stays shared (tests preload a probe
#   into it). Not in sanitizer builds, whose runtimes want the shared libraries.
function(orvale_static_runtime target)
  if(NOT ORVALE_SANITIZE)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()

# Where `cmake --install` and the package put the DOS programs, below the prefix.
set(ORVALE_INSTALL_PROGRAMS_DIR lib/orvale-dos)

# orvale_dos_program(TARGET DOSNAME SOURCES...)
#   A DOS program of the virtual PC: a host executable named by its DOS name in dos/,
#   linked with the C runtime start-up (which defines main and calls dos_main).
function(orvale_dos_program target dos_name)
  add_executable(${target} ${ARGN})
  target_link_libraries(${target} PRIVATE platform_crt)
  orvale_static_runtime(${target})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${dos_name}
    RUNTIME_OUTPUT_DIRECTORY ${ORVALE_DOS_DIR})
  set_property(GLOBAL APPEND PROPERTY ORVALE_DOS_PROGRAMS ${target})
endfunction()

# orvale_test(TARGET SOURCES... [LIBS libs...])
#   A GoogleTest program run by CTest. Tests that run DOS programs depend on them so
#   that the programs are built first.
function(orvale_test target)
  cmake_parse_arguments(T "" "" "LIBS;DEPENDS" ${ARGN})
  add_executable(${target} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${target} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  if(T_DEPENDS)
    add_dependencies(${target} ${T_DEPENDS})
  endif()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
