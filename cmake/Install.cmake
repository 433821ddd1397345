# Where an installed program's files go.
include(GNUInstallDirs)

# The program finds its share folder from its own folder, so an installed tree still works
# when it is moved or unpacked elsewhere.
file(RELATIVE_PATH share_from_bin ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/drawkeep)
target_compile_definitions(dk_store PRIVATE DRAWKEEP_SHARE_FROM_BIN="${share_from_bin}")
