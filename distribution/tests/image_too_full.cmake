# The diskette image of programs that do not fit: diskette_image.cmake must fail, name
# the clusters needed and the files, and leave no image behind.
#
#   cmake -DSCRIPT=diskette_image.cmake -DLZHPACK=... -DMFORMAT=... -DMCOPY=... -DWORK=...
#         -P image_too_full.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/dos ${WORK}/archives)
# Random letters and digits: lzhpack keeps about three quarters of them, so nine programs
# of 300,000 bytes need some 2 MB where the diskette has 1,457,664 bytes.
set(programs)
foreach(n RANGE 1 9)
  string(RANDOM LENGTH 300000 text)
  file(WRITE ${WORK}/dos/PROG${n}.EXE "${text}")
  string(APPEND contents "set(PROGRAMS_${n} PROG${n}.EXE)\n")
endforeach()
foreach(small SETUP.EXE $TOBRIN$.EXE)
  file(WRITE ${WORK}/dos/${small} "MZ")
endforeach()
foreach(small OV-HELP.INS OV-DATA.INS)
  file(WRITE ${WORK}/archives/${small} "-lh5-")
endforeach()
file(WRITE ${WORK}/contents.cmake "${contents}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -DCONTENTS=${WORK}/contents.cmake -DDOS_DIR=${WORK}/dos -DARCHIVES=${WORK}/archives
          -DSTAGING=${WORK}/staging -DIMAGE=${WORK}/image/ORVALE.IMG -DLZHPACK=${LZHPACK}
          -DMFORMAT=${MFORMAT} -DMCOPY=${MCOPY} -P ${SCRIPT}
  RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_VARIABLE output)
if(NOT result)
  message(FATAL_ERROR "the image was made from files that do not fit:\n${output}${errors}")
endif()
# CMake wraps a message's lines: compare with the blanks and line ends run together.
string(REGEX REPLACE "[ \n]+" " " errors "${errors}")
if(NOT errors MATCHES "the files need [0-9]+ clusters of 512 bytes, a 1.44 MB diskette has 2847")
  message(FATAL_ERROR "no clear message:\n${errors}")
endif()
if(NOT errors MATCHES "OVPROG09.INS [0-9]+")
  message(FATAL_ERROR "the message does not list the files:\n${errors}")
endif()
if(EXISTS ${WORK}/image/ORVALE.IMG OR EXISTS ${WORK}/image/ORVALE.IMG.new)
  message(FATAL_ERROR "an image was left behind")
endif()
file(REMOVE_RECURSE ${WORK})
message(STATUS "too full: refused as it should be")
