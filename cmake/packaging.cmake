# What an installation holds besides the game. packaging/dist.sh makes the packages of it: a
# Debian package from the Linux builds, a zip from the Windows one.

if(WIN32)
    # Written for a Windows player, in Chinese first, with the byte-order mark and the line ends
    # that every Notepad reads, in one folder of its own.
    configure_file(packaging/windows/README.txt README.txt @ONLY NEWLINE_STYLE CRLF)
    configure_file(LICENSE LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
    install(FILES ${PROJECT_BINARY_DIR}/README.txt ${PROJECT_BINARY_DIR}/LICENSE.txt DESTINATION .)
    return()
endif()

# The manual pages (English, and Chinese beside it) and the Debian changelog, made from
# CHANGELOG.md, compressed as Debian keeps them: no name, no time.
find_program(GZIP_PROGRAM gzip REQUIRED)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/changelog
                   COMMAND sh ${PROJECT_SOURCE_DIR}/packaging/debian/changelog.sh
                           ${PROJECT_SOURCE_DIR}/CHANGELOG.md > ${PROJECT_BINARY_DIR}/changelog
                   DEPENDS packaging/debian/changelog.sh CHANGELOG.md VERBATIM)
set(TALVEN_COMPRESSED "")
foreach(pair "man/talven.6=talven.6.gz" "man/zh_CN/talven.6=talven.zh_CN.6.gz"
             "${PROJECT_BINARY_DIR}/changelog=changelog.gz")
    string(REPLACE "=" ";" pair "${pair}")
    list(GET pair 0 source)
    list(GET pair 1 compressed)
    get_filename_component(source ${source} ABSOLUTE BASE_DIR ${PROJECT_SOURCE_DIR})
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${compressed}
                       COMMAND ${GZIP_PROGRAM} -9 -n -c ${source} > ${PROJECT_BINARY_DIR}/${compressed}
                       DEPENDS ${source} VERBATIM)
    list(APPEND TALVEN_COMPRESSED ${PROJECT_BINARY_DIR}/${compressed})
endforeach()
add_custom_target(talven_documents ALL DEPENDS ${TALVEN_COMPRESSED})

install(FILES ${PROJECT_BINARY_DIR}/talven.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_BINARY_DIR}/talven.zh_CN.6.gz RENAME talven.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/zh_CN/man6)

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
install(FILES packaging/debian/copyright ${PROJECT_BINARY_DIR}/changelog.gz README.md README.zh-CN.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The guides the README links to, where its links find them.
file(GLOB TALVEN_GUIDES CONFIGURE_DEPENDS doc/*.md)
install(FILES ${TALVEN_GUIDES} DESTINATION ${CMAKE_INSTALL_DOCDIR}/doc)
