# What `cmake --install` puts where, and the Debian package of it (`cpack -G DEB`, or
# scripts/package): the executable, its help file and a pristine data file, the menu entry,
# the icon and the AppStream metadata. An installed program keeps its user's data in their own
# data folder, made from the pristine file on the first start; the package holds nothing else
# and runs no scripts, so installing a newer one never touches that file.
include(GNUInstallDirs)

set(DRAWKEEP_APP_ID org.drawkeep.Drawkeep)
set(DRAWKEEP_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/drawkeep)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The program finds its share folder from its own folder, so an installed tree still works
# when it is moved or unpacked elsewhere.
file(RELATIVE_PATH share_from_bin ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/drawkeep)
target_compile_definitions(dk_store PRIVATE DRAWKEEP_SHARE_FROM_BIN="${share_from_bin}")

# The pristine data file is made afresh whenever the tool (and so the schema) changes; the data
# file beside the built executable may hold a user's records and is never installed.
set(pristine ${CMAKE_BINARY_DIR}/pristine/DRAWKEEP.DAT)
add_custom_command(OUTPUT ${pristine}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${pristine}
    COMMAND make_datafile ${pristine}
    DEPENDS make_datafile
    COMMENT "Pristine data file to install")
add_custom_target(pristine_datafile ALL DEPENDS ${pristine})

set(resources ${PROJECT_SOURCE_DIR}/resources)
install(TARGETS drawkeep RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${resources}/DRAWKEEP.HLP ${pristine} DESTINATION ${DRAWKEEP_SHARE_DIR})
install(FILES ${resources}/${DRAWKEEP_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${resources}/${DRAWKEEP_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${resources}/${DRAWKEEP_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${resources}/${DRAWKEEP_APP_ID}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

set(DRAWKEEP_MAINTAINER "Drawkeep developers <drawkeep@example.org>"
    CACHE STRING "Maintainer named in the Debian package")

# The package's copyright file and its changelog, compressed as Debian keeps it.
set(doc ${CMAKE_BINARY_DIR}/doc)
configure_file(${resources}/changelog.Debian.in ${doc}/changelog.Debian @ONLY)
execute_process(COMMAND gzip -9n -c ${doc}/changelog.Debian
                OUTPUT_FILE ${doc}/changelog.Debian.gz COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${resources}/copyright ${doc}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/drawkeep)
set(CPACK_PACKAGE_NAME drawkeep)
set(CPACK_PACKAGE_VENDOR "Drawkeep developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "record keeper for a 6-from-49 lotto syndicate")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${DRAWKEEP_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}
Drawkeep keeps the records of a twice-weekly 6-from-49 lotto game with a bonus
ball: each draw, the syndicate's named lines, what every line won, a printed
winnings report and charts of how often each number comes up.")
# The libraries come from dpkg-shlibdeps; the layout's faces are needed besides.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation2)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
