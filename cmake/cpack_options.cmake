# Read by cpack. A cross-built game depends on the C library from the newest symbol version it
# uses, which is what dpkg-shlibdeps finds for this game on the system it is built for.
if(CPACK_TALVEN_OBJDUMP AND EXISTS "${CPACK_TALVEN_PROGRAM}")
    execute_process(COMMAND ${CPACK_TALVEN_OBJDUMP} -T ${CPACK_TALVEN_PROGRAM} OUTPUT_VARIABLE symbols)
    string(REGEX MATCHALL "GLIBC_[0-9]+\\.[0-9]+" versions "${symbols}")
    if(versions)
        list(TRANSFORM versions REPLACE "GLIBC_" "")
        list(SORT versions COMPARE NATURAL ORDER DESCENDING)
        list(GET versions 0 newest)
        set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= ${newest})")
    endif()
endif()
