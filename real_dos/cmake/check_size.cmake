# Warns of a DOS program whose .EXE is larger than LIMIT bytes (the build goes on: a
# program that grew is a finding for its owner, not a stop for everyone).
file(SIZE "${FILE}" size)
if(size GREATER LIMIT)
  get_filename_component(name "${FILE}" NAME)
  message(WARNING "${name} is ${size} bytes, more than the ${LIMIT} a DOS program should take")
endif()
