# Programs (vpc and the DOS programs) are linked statically, C library included: a run
# starts several processes, and a static program maps one file and relocates nothing,
# where a dynamic one loads and relocates every shared library first. Sanitizer builds
# stay dynamic, as their runtimes want.
option(ORVALE_STATIC "Link vpc and the DOS programs statically (not in sanitizer builds)" ON)
if(ORVALE_STATIC AND NOT ORVALE_SANITIZE)
  set(ORVALE_STATIC_LINK ON)
  # Each function and object in a section of its own, so that the static link keeps only
  # what a program uses: a smaller image that starts with fewer page faults.
  add_compile_options(-ffunction-sections -fdata-sections)
else()
  set(ORVALE_STATIC_LINK OFF)
endif()

# orvale_static_link(TARGET)
#   Links a program statically in a static build (see above); elsewhere only the C++
#   runtime (libstdc++, libgcc) goes in statically, unless the sanitizers are on.
function(orvale_static_link target)
  if(ORVALE_STATIC_LINK)
    target_link_options(${target} PRIVATE -static -Wl,--gc-sections)
  elseif(NOT ORVALE_SANITIZE)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()

# orvale_link_archives(TARGET NAME...)
#   In a static build, the imported library TARGET (from pkg-config or a find module)
#   links the archives libNAME.a in place of its shared libraries: -static takes no
#   shared library. The archives are looked up under names of their own, so that a
#   build directory configured before keeps no shared path in their place.
function(orvale_link_archives target)
  if(NOT ORVALE_STATIC_LINK)
    return()
  endif()
  set(archives "")
  foreach(name IN LISTS ARGN)
    find_library(ORVALE_ARCHIVE_${name} NAMES lib${name}.a)
    if(NOT ORVALE_ARCHIVE_${name})
      message(FATAL_ERROR "A static build needs lib${name}.a (from its -dev package); "
                          "configure with -DORVALE_STATIC=OFF to link dynamically")
    endif()
    list(APPEND archives ${ORVALE_ARCHIVE_${name}})
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set_property(TARGET ${target} PROPERTY INTERFACE_LINK_LIBRARIES ${archives})
    return()
  endif()
  # A find module's library: its location (whatever the configuration) is the first
  # archive; its own link interface stays (PNG::PNG names ZLIB::ZLIB).
  list(POP_FRONT archives first)
  foreach(property IMPORTED_LOCATION IMPORTED_LOCATION_RELEASE IMPORTED_LOCATION_DEBUG)
    get_target_property(location ${target} ${property})
    if(location)
      set_property(TARGET ${target} PROPERTY ${property} ${first})
    endif()
  endforeach()
  if(archives)
    set_property(TARGET ${target} APPEND PROPERTY INTERFACE_LINK_LIBRARIES ${archives})
  endif()
endfunction()

# Where `cmake --install` and the package put the DOS programs, below the prefix.
set(ORVALE_INSTALL_PROGRAMS_DIR lib/orvale-dos)
# Where they put the distribution diskette image ORVALE.IMG, when the build makes it.
set(ORVALE_INSTALL_DISKETTE_DIR share/orvale-dos)

# orvale_dos_program(TARGET DOSNAME SOURCES...)
#   A DOS program of the virtual PC: a host executable named by its DOS name in dos/,
#   linked with the C runtime start-up (which defines main and calls dos_main).
function(orvale_dos_program target dos_name)
  add_executable(${target} ${ARGN})
  target_link_libraries(${target} PRIVATE platform_crt)
  orvale_static_link(${target})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${dos_name}
    RUNTIME_OUTPUT_DIRECTORY ${ORVALE_DOS_DIR})
  set_property(GLOBAL APPEND PROPERTY ORVALE_DOS_PROGRAMS ${target})
endfunction()

# orvale_test(TARGET SOURCES... [LIBS libs...])
#   A GoogleTest program run by CTest. Tests that run DOS programs depend on them so
#   that the programs are built first. A CTest name is the test's own name: a
#   parameterised case is named by its suite's name generator (harness::param_names),
#   never by the bytes of its value.
function(orvale_test target)
  cmake_parse_arguments(T "" "" "LIBS;DEPENDS" ${ARGN})
  add_executable(${target} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${target} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  if(T_DEPENDS)
    add_dependencies(${target} ${T_DEPENDS})
  endif()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 300)
endfunction()
