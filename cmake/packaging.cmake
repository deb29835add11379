# What an installation holds besides the game, and the packages cpack writes: a Debian package
# on Debian-like systems, a zip for Windows.

set(CPACK_PACKAGE_NAME talven)
set(CPACK_PACKAGE_VENDOR "The Talven developers")
set(CPACK_PACKAGE_CONTACT "Talven maintainers <talven@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text-mode fantasy role-playing game in Chinese")
set(CPACK_PACKAGE_DESCRIPTION
    "Qinglan Jixing is a single-player, turn-based fantasy role-playing game for the\n"
    "terminal, in Simplified Chinese. Create a hero, travel to the misty forest, the\n"
    "dark cave or the demon king's castle, watch each fight play out blow by blow,\n"
    "gather experience and gold, rise in level, buy potions and gear in the shop,\n"
    "and save the hero to a plain-text file.")
list(JOIN CPACK_PACKAGE_DESCRIPTION "" CPACK_PACKAGE_DESCRIPTION)
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)

if(WIN32)
    # Written for a Windows player, with the line ends Notepad expects, in one folder of its own.
    configure_file(packaging/windows/README.txt README.txt @ONLY NEWLINE_STYLE CRLF)
    configure_file(LICENSE LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
    install(FILES ${PROJECT_BINARY_DIR}/README.txt ${PROJECT_BINARY_DIR}/LICENSE.txt DESTINATION .)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_FILE_NAME talven-${PROJECT_VERSION}-win64)
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
    include(CPack)
    return()
endif()

# The manual page and the Debian changelog, compressed as Debian keeps them: no name, no time.
find_program(GZIP_PROGRAM gzip REQUIRED)
configure_file(packaging/debian/changelog.in changelog @ONLY)
foreach(source ${PROJECT_SOURCE_DIR}/talven.6 ${PROJECT_BINARY_DIR}/changelog)
    get_filename_component(name ${source} NAME)
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${name}.gz
                       COMMAND ${GZIP_PROGRAM} -9 -n -c ${source} > ${PROJECT_BINARY_DIR}/${name}.gz
                       DEPENDS ${source} VERBATIM)
endforeach()
add_custom_target(talven_documents ALL
                  DEPENDS ${PROJECT_BINARY_DIR}/talven.6.gz ${PROJECT_BINARY_DIR}/changelog.gz)

install(FILES ${PROJECT_BINARY_DIR}/talven.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# For the desktop's menus and software centres: the entry, the icon at its usual sizes, and the
# AppStream data, whose releases are the changelog's headings ("## 0.1.0 — 2026-12-18").
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md release_headings ENCODING UTF-8 REGEX "^## [0-9]")
set(TALVEN_RELEASES "")
foreach(heading ${release_headings})
    string(REGEX MATCH "^## ([^ ]+) — ([0-9-]+)" matched "${heading}")
    string(APPEND TALVEN_RELEASES "    <release version=\"${CMAKE_MATCH_1}\" date=\"${CMAKE_MATCH_2}\"/>\n")
endforeach()
string(STRIP "${TALVEN_RELEASES}" TALVEN_RELEASES)
set(TALVEN_RELEASES "    ${TALVEN_RELEASES}")
configure_file(packaging/talven.metainfo.xml.in org.example.talven.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/org.example.talven.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES packaging/talven.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 24 32 48 64 128 256 512)
    install(FILES packaging/icons/talven-${size}.png RENAME talven.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES packaging/icons/talven.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES packaging/debian/copyright ${PROJECT_BINARY_DIR}/changelog.gz README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
endif()
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS AND NOT CMAKE_CROSSCOMPILING)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
    # dpkg-shlibdeps knows only this machine's libraries: cpack reads the dependency off the
    # program itself (cmake/cpack_options.cmake).
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6")
    set(CPACK_TALVEN_OBJDUMP ${CMAKE_OBJDUMP})
    set(CPACK_TALVEN_PROGRAM ${CMAKE_BINARY_DIR}/talven)  # where src/ puts it
    set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cpack_options.cmake)
endif()
include(CPack)
