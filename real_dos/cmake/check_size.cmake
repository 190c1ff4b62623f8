# Fails the build of a DOS program whose .EXE is larger than LIMIT bytes.
file(SIZE "${FILE}" size)
if(size GREATER LIMIT)
  get_filename_component(name "${FILE}" NAME)
  message(FATAL_ERROR "${name} is ${size} bytes, more than the ${LIMIT} a DOS program may take")
endif()
