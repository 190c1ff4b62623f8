# Writes the guide to the programs into a C++ source for HELP:
#   cmake -DIN=docs/programs.md -DOUT=programs_guide.cpp -P embed_guide.cmake
file(READ ${IN} text)
file(WRITE ${OUT} "// Generated from the guide to the programs at build time, for HELP.\n"
  "namespace command {\nextern const char kProgramsGuide[];\n"
  "const char kProgramsGuide[] = R\"orvale-guide(${text})orvale-guide\";\n}\n")
