# Installation: vpc in bin/, the DOS programs (and the data files built beside them) in
# lib/orvale-dos, where an installed vpc looks for them, the diskette image ORVALE.IMG in
# share/orvale-dos, the manual page vpc(1) and the guides in share/. `cpack -G DEB` in the build directory makes a Debian package of the
# same files; its dependencies come from the libraries the binaries use (dpkg-shlibdeps).
include(GNUInstallDirs)

install(TARGETS vpc RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
get_property(dos_programs GLOBAL PROPERTY ORVALE_DOS_PROGRAMS)
install(TARGETS ${dos_programs} RUNTIME DESTINATION ${ORVALE_INSTALL_PROGRAMS_DIR})
# The data files that programs keep beside them (the interpreter's LEXICON.DTA).
install(DIRECTORY ${ORVALE_DOS_DIR}/ DESTINATION ${ORVALE_INSTALL_PROGRAMS_DIR}
        PATTERN "*.EXE" EXCLUDE PATTERN "*.COM" EXCLUDE)
# The distribution diskette image (distribution/README.md), when the build makes it.
if(ORVALE_DISKETTE_IMAGE)
  install(FILES ${ORVALE_DISKETTE_IMAGE} DESTINATION ${ORVALE_INSTALL_DISKETTE_DIR})
endif()
set(orvale_doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/orvale-dos)

# The manual page and the changelog are installed compressed (gzip -9n: no name, no
# time stamp, so that two builds give the same files), as Debian packages keep them.
find_program(ORVALE_GZIP gzip REQUIRED)
set(package_dir ${CMAKE_BINARY_DIR}/package)
configure_file(cmake/debian/changelog.in ${package_dir}/changelog.in @ONLY)
add_custom_command(
    OUTPUT ${package_dir}/vpc.1.gz ${package_dir}/changelog.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/docs/vpc.1 ${package_dir}/vpc.1
    COMMAND ${ORVALE_GZIP} -9nf ${package_dir}/vpc.1
    COMMAND ${CMAKE_COMMAND} -E copy ${package_dir}/changelog.in ${package_dir}/changelog
    COMMAND ${ORVALE_GZIP} -9nf ${package_dir}/changelog
    DEPENDS ${CMAKE_SOURCE_DIR}/docs/vpc.1 ${package_dir}/changelog.in
    VERBATIM)
add_custom_target(package_files ALL DEPENDS ${package_dir}/vpc.1.gz ${package_dir}/changelog.gz)

install(FILES ${package_dir}/vpc.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md docs/programs.md docs/machine.md DESTINATION ${orvale_doc_dir})
install(FILES cmake/debian/copyright ${package_dir}/changelog.gz DESTINATION ${orvale_doc_dir})
# The README shows docs/pictures/NAME.png and docs/programs.md pictures/NAME.png: the
# pictures go to docs/pictures beside the README, and pictures names the same folder.
install(DIRECTORY docs/pictures DESTINATION ${orvale_doc_dir}/docs FILES_MATCHING PATTERN "*.png")
install(FILES cmake/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
        RENAME orvale-dos)
install(CODE "file(CREATE_LINK docs/pictures
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${orvale_doc_dir}/pictures\" SYMBOLIC)")

set(CPACK_PACKAGE_NAME orvale-dos)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Orvale DOS developers <maintainers@users.noreply.c-seed-b7f9c395.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "virtual DOS PC and the Orvale DOS programs that run on it")
# The long description goes into the package in lines of fewer than 80 characters.
set(CPACK_PACKAGE_DESCRIPTION "vpc makes, boots and runs virtual DOS PCs in host directories.
The package holds the Orvale DOS programs, which vpc init --install and
vpc demo put into a machine.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
