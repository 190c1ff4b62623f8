# Installation: vpc in bin/, the DOS programs (and the data files built beside them) in
# lib/orvale-dos, where an installed vpc looks for them, the manual page vpc(1) and the
# guides in share/. `cpack -G DEB` in the build directory makes a Debian package of the
# same files; its dependencies come from the libraries the binaries use (dpkg-shlibdeps).
include(GNUInstallDirs)

install(TARGETS vpc RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
get_property(dos_programs GLOBAL PROPERTY ORVALE_DOS_PROGRAMS)
install(TARGETS ${dos_programs} RUNTIME DESTINATION ${ORVALE_INSTALL_PROGRAMS_DIR})
# The data files that programs keep beside them (the interpreter's LEXICON.DTA).
install(DIRECTORY ${ORVALE_DOS_DIR}/ DESTINATION ${ORVALE_INSTALL_PROGRAMS_DIR}
        PATTERN "*.EXE" EXCLUDE PATTERN "*.COM" EXCLUDE)
install(FILES docs/vpc.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md docs/programs.md docs/machine.md DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/orvale-dos)

set(CPACK_PACKAGE_NAME orvale-dos)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Orvale DOS developers <orvale-dos@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "virtual DOS PC and the Orvale DOS programs that run on it")
set(CPACK_PACKAGE_DESCRIPTION "vpc makes, boots and runs virtual DOS PCs in host directories; the package \
holds the Orvale DOS programs, which vpc init --install and vpc demo put into a machine.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
