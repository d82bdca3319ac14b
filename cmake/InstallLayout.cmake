# Where an install puts each part, under the prefix given to cmake --install:
# the one command a user types on the path, the program and its set-up step
# out of it, the guide with the program's own data (distributions may leave
# out share/doc), and the desktop's files
# where the desktop looks for them.
include(GNUInstallDirs)

# The desktop entry, the icon and the metainfo are named by this id.
set(VIDORIA_APP_ID org.vidoria.Vidoria)
# The project's web site: software centres show the screenshot from there.
set(VIDORIA_WEB_SITE "https://vidoria.org" CACHE STRING "The project's web site, for the metainfo")

set(VIDORIA_HELPER_DIR ${CMAKE_INSTALL_LIBEXECDIR}/vidoria)
set(VIDORIA_GUIDE_DIR ${CMAKE_INSTALL_DATAROOTDIR}/vidoria/user-guide)
set(VIDORIA_APPLICATIONS_DIR ${CMAKE_INSTALL_DATAROOTDIR}/applications)
set(VIDORIA_METAINFO_DIR ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
set(VIDORIA_ICON_DIR ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor)
set(VIDORIA_ICON_PIXEL_SIZES 48 256)
set(VIDORIA_MAN1_DIR ${CMAKE_INSTALL_MANDIR}/man1)

# The launcher finds the helpers, and the program the guide, by these paths
# relative to their own folders, so an installed tree works under any prefix.
file(RELATIVE_PATH VIDORIA_HELPERS_FROM_LAUNCHER
  ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBEXECDIR}/vidoria)
file(RELATIVE_PATH VIDORIA_GUIDE_FROM_PROGRAM
  ${CMAKE_INSTALL_FULL_LIBEXECDIR}/vidoria ${CMAKE_INSTALL_FULL_DATAROOTDIR}/vidoria/user-guide)

# Before anything is copied, the folders the install is about to make are
# written down, so that uninstall removes those and leaves the ones that were
# there before (a shared share/applications, say). Every folder an install
# rule names belongs in this list.
set(VIDORIA_INSTALL_FOLDERS
  ${CMAKE_INSTALL_BINDIR} ${VIDORIA_HELPER_DIR} ${VIDORIA_GUIDE_DIR} ${VIDORIA_APPLICATIONS_DIR}
  ${VIDORIA_METAINFO_DIR} ${VIDORIA_ICON_DIR}/scalable/apps ${VIDORIA_MAN1_DIR})
foreach(size IN LISTS VIDORIA_ICON_PIXEL_SIZES)
  list(APPEND VIDORIA_INSTALL_FOLDERS ${VIDORIA_ICON_DIR}/${size}x${size}/apps)
endforeach()
# The records of the installs, one per stage (InstallRecord.cmake).
set(VIDORIA_INSTALL_RECORDS ${CMAKE_BINARY_DIR}/install-records)
install(CODE "set(VIDORIA_INSTALL_FOLDERS \"${VIDORIA_INSTALL_FOLDERS}\")
set(VIDORIA_INSTALL_RECORDS \"${VIDORIA_INSTALL_RECORDS}\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/RecordMadeFolders.cmake)

# The last install rule, after every other folder's: writes down the files
# the install copied. CMake's own install_manifest.txt is one for every
# stage, so the next install, staged or not, would replace it.
function(vidoria_record_installed_files)
  install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/RecordInstalledFiles.cmake)
endfunction()

# Removes what the last install to this stage (the same DESTDIR) copied, then
# the folders it made.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DRECORDS=${VIDORIA_INSTALL_RECORDS} -P ${CMAKE_CURRENT_LIST_DIR}/Uninstall.cmake
  VERBATIM)
