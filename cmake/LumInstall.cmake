# What `make install` lays out under the prefix, with GNUInstallDirs:
#   bin/                              lum, lum-eprom, lum-table
#   lib/.../lum/                      lum-codecs.so, the codecs the programs load
#   share/lum/                        the delivered workbook and the help texts
#   share/applications/, share/metainfo/, share/icons/hicolor/
#   share/man/man1/ (English), share/man/de/man1/ (German)
include(GNUInstallDirs)

# An installed program finds its data as <bin>/../share/lum/ (common/data_places.hpp).
if(NOT CMAKE_INSTALL_BINDIR STREQUAL "bin" OR NOT CMAKE_INSTALL_DATADIR STREQUAL "share")
    message(FATAL_ERROR "LUM looks for its data in ../share/lum/ beside its program: "
                        "CMAKE_INSTALL_BINDIR must be \"bin\" and CMAKE_INSTALL_DATADIR \"share\".")
endif()

set(lum_programs lum lum-eprom)
set(lum_manual_pages lum lum-eprom)
# The table tool joins as soon as its target exists.
if(TARGET lum-table)
    list(APPEND lum_programs lum-table)
    list(APPEND lum_manual_pages lum-table)
endif()
install(TARGETS ${lum_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Where the programs look for it (LUM_CODECS_DIRECTORY, from the same install dirs).
install(TARGETS lum-codecs LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/lum)

install(FILES "${LUM_BIN_DIR}/LUM-HLP.txt" "${LUM_BIN_DIR}/LUM-HWM.txt"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lum)
# The delivered workbook, unless the prefix puts it where the user's own workbook lies
# and one is there already.
install(CODE "
    include(\"${PROJECT_SOURCE_DIR}/cmake/LumUserData.cmake\")
    set(workbook \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/lum/LUM-COD\")
    lum_is_users_file(\"\${workbook}\" users)
    if(users AND EXISTS \"\${workbook}\")
        message(STATUS \"Kept: \${workbook} (the user's own workbook)\")
    else()
        file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/lum\"
             TYPE FILE FILES \"${LUM_INSTALLED_WORKBOOK}\")
    endif()
")

install(FILES "${LUM_DESKTOP_FILE}" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${LUM_METAINFO_FILE}" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES "${PROJECT_SOURCE_DIR}/desktop/lum.svg"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN LISTS LUM_ICON_SIZES)
    install(FILES "${LUM_ICON_DIR}/${size}x${size}/lum.png"
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

foreach(page IN LISTS lum_manual_pages)
    install(FILES "${PROJECT_SOURCE_DIR}/doc/man/en/${page}.1" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES "${PROJECT_SOURCE_DIR}/doc/man/de/${page}.1" DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1)
endforeach()
