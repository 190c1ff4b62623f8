# Makes the diskette image: packs the real DOS build's programs into OVPROG01.INS ..
# OVPROG09.INS (lzhpack), checks that they, SETUP.EXE, $TOBRIN$.EXE, OV-HELP.INS and
# OV-DATA.INS fit a 1.44 MB diskette, formats a new image (mformat: FAT12, 2847
# clusters of 512 bytes, 224 root entries) and copies them onto it (mcopy). The image
# is written under another name and renamed, so that IMAGE is whole or the one before.
#
#   cmake -DCONTENTS=contents.cmake -DDOS_DIR=... -DARCHIVES=... -DSTAGING=... -DIMAGE=...
#         -DLZHPACK=... -DMFORMAT=... -DMCOPY=... -P diskette_image.cmake
include(${CONTENTS})
set(CLUSTER 512)
set(CLUSTERS 2847)
set(ROOT_ENTRIES 224)

function(need file)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "diskette image: ${file} is missing (the real DOS build did not make it)")
  endif()
endfunction()

file(REMOVE_RECURSE ${STAGING})
file(MAKE_DIRECTORY ${STAGING})
set(files)
foreach(program SETUP.EXE $TOBRIN$.EXE)
  need(${DOS_DIR}/${program})
  list(APPEND files ${DOS_DIR}/${program})
endforeach()
foreach(archive OV-HELP.INS OV-DATA.INS)
  need(${ARCHIVES}/${archive})
  list(APPEND files ${ARCHIVES}/${archive})
endforeach()
foreach(n RANGE 1 9)
  set(members)
  foreach(program ${PROGRAMS_${n}})
    need(${DOS_DIR}/${program})
    list(APPEND members "${program}=${DOS_DIR}/${program}")
  endforeach()
  execute_process(COMMAND ${LZHPACK} ${STAGING}/OVPROG0${n}.INS ${members} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "diskette image: lzhpack could not pack OVPROG0${n}.INS")
  endif()
  list(APPEND files ${STAGING}/OVPROG0${n}.INS)
endforeach()

# Whole clusters of 512 bytes each, as the diskette holds them.
set(used 0)
set(listing)
foreach(f ${files})
  file(SIZE ${f} size)
  math(EXPR used "${used} + (${size} + ${CLUSTER} - 1) / ${CLUSTER}")
  get_filename_component(name ${f} NAME)
  string(APPEND listing "  ${name} ${size}\n")
endforeach()
math(EXPR free "(${CLUSTERS} - ${used}) * ${CLUSTER}")
if(used GREATER CLUSTERS)
  message(FATAL_ERROR "diskette image: the files need ${used} clusters of ${CLUSTER} bytes, "
                      "a 1.44 MB diskette has ${CLUSTERS}:\n${listing}")
endif()

set(partial ${IMAGE}.new)
file(REMOVE ${partial})
get_filename_component(dir ${IMAGE} DIRECTORY)
file(MAKE_DIRECTORY ${dir})
# MTOOLS_SKIP_CHECK: an image of our own, no drive of the host's mtools.conf.
set(ENV{MTOOLS_SKIP_CHECK} 1)
execute_process(COMMAND ${MFORMAT} -i ${partial} -C -f 1440 -v ORVALE_DOS -N 19940615 ::
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "diskette image: mformat could not make ${partial}")
endif()
execute_process(COMMAND ${MCOPY} -i ${partial} -m ${files} ::/ RESULT_VARIABLE failed)
if(failed)
  file(REMOVE ${partial})
  message(FATAL_ERROR "diskette image: mcopy could not copy the files onto it (full?):\n${listing}")
endif()
file(RENAME ${partial} ${IMAGE})
message(STATUS "diskette image: ${IMAGE}, ${free} bytes free:\n${listing}")
