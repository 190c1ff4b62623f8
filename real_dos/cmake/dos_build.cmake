# The real DOS build (-DORVALE_TARGET=dos with real_dos/cmake/toolchain.cmake, in a
# build folder of its own): every program as an MZ .EXE under its DOS name in dos/,
# from the same sources as the virtual PC's build. The interface's own parts (text,
# crt's portable half, the window kit) build as they are; real_dos/ gives the other
# half of the interface (dos, bios, crt's start-up and halloc) and the runtime.
# Included by the top-level CMakeLists.txt, which returns after it.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR NOT CMAKE_SYSTEM_PROCESSOR STREQUAL "i386")
  message(FATAL_ERROR "ORVALE_TARGET=dos needs the toolchain file: "
                      "-DCMAKE_TOOLCHAIN_FILE=real_dos/cmake/toolchain.cmake")
endif()
enable_language(ASM)
# The smallest code, in every configuration: -Oz, and link-time optimization of each
# program as a whole (its std::string and std::vector code is made once, what only one
# place calls is folded into it, what nothing reaches is dropped), and identical
# functions folded by the linker where no address of theirs is compared. These options
# come after the toolchain's flags, on the compiler's command line and the link's. A
# build type adds only NDEBUG (no -O2, and no debug information, which the .EXE could
# not hold).
add_compile_options($<$<COMPILE_LANGUAGE:C,CXX>:-Oz> $<$<COMPILE_LANGUAGE:C,CXX>:-flto>)
add_link_options(-Oz -flto -Wl,--icf=safe)
foreach(config RELWITHDEBINFO RELEASE MINSIZEREL)
  set(CMAKE_CXX_FLAGS_${config} "-DNDEBUG")
  set(CMAKE_C_FLAGS_${config} "-DNDEBUG")
endforeach()
set(CMAKE_CXX_FLAGS_DEBUG "")
set(CMAKE_C_FLAGS_DEBUG "")
set(ORVALE_TESTS OFF)
set(ORVALE_DOS_LINKER_SCRIPT ${CMAKE_SOURCE_DIR}/real_dos/runtime/dos.ld)
set(ORVALE_DOS_MAX_SIZE 131072 CACHE STRING "the largest .EXE the link makes, in bytes")

# orvale_dos_executable(TARGET DOSNAME DIR SOURCES...)
#   An MZ .EXE named DOSNAME in DIR: the sources and the runtime's objects, written by
#   the linker as the .EXE itself (dos.ld), with a map of the link beside the objects.
#   A program larger than ORVALE_DOS_MAX_SIZE fails the link (dos.ld).
function(orvale_dos_executable target dos_name dir)
  add_executable(${target} ${ARGN} $<TARGET_OBJECTS:real_dos_runtime>)
  target_link_options(${target} PRIVATE -Wl,-T,${ORVALE_DOS_LINKER_SCRIPT} -Wl,--oformat=binary
                      -Wl,--defsym=__orvale_max_size=${ORVALE_DOS_MAX_SIZE}
                      -Wl,-Map=${CMAKE_CURRENT_BINARY_DIR}/${target}.map)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${dos_name}
    RUNTIME_OUTPUT_DIRECTORY ${dir}
    LINK_DEPENDS ${ORVALE_DOS_LINKER_SCRIPT})
endfunction()

# orvale_dos_program(TARGET DOSNAME SOURCES...)
#   A DOS program of the real DOS build: linked with the native interface, named by its
#   DOS name in dos/.
function(orvale_dos_program target dos_name)
  orvale_dos_executable(${target} ${dos_name} ${ORVALE_DOS_DIR} ${ARGN})
  target_link_libraries(${target} PRIVATE platform_crt)
  set_property(GLOBAL APPEND PROPERTY ORVALE_DOS_PROGRAMS ${target})
endfunction()

# Program tests run on the virtual PC only.
function(orvale_test)
endfunction()

add_subdirectory(interface/text)
add_subdirectory(interface/crt)
add_subdirectory(real_dos)
add_subdirectory(interface/winkit)
add_subdirectory(libraries/support)
add_subdirectory(libraries/lzh EXCLUDE_FROM_ALL)

# The programs: those that build for DOS (ORVALE_DOS_PROGRAMS limits them, empty for
# all); COMMAND.COM and FORMAT.COM are DOS's own.
set(ORVALE_DOS_PROGRAM_FOLDERS "" CACHE STRING "program folders of programs/ to build for DOS (empty: all)")
set(folders ${ORVALE_DOS_PROGRAM_FOLDERS})
if(NOT folders)
  file(GLOB lists RELATIVE ${CMAKE_SOURCE_DIR}/programs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/programs/*/CMakeLists.txt)
  foreach(list ${lists})
    get_filename_component(folder ${list} DIRECTORY)
    if(NOT folder MATCHES "^(command|format)$")
      list(APPEND folders ${folder})
    endif()
  endforeach()
endif()
foreach(folder ${folders})
  # Host tools of a program folder (lzhpack, fixture makers) are left out: only the
  # DOS program is built, through the target below.
  add_subdirectory(programs/${folder} EXCLUDE_FROM_ALL)
endforeach()
get_property(dos_programs GLOBAL PROPERTY ORVALE_DOS_PROGRAMS)
add_custom_target(dos_programs ALL DEPENDS ${dos_programs})
