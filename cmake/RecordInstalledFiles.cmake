# Runs last in an install: writes down every file the install copied (the
# list CMake keeps for its own manifest, without DESTDIR) in the record of
# this stage, which the uninstall target reads.
include(${CMAKE_CURRENT_LIST_DIR}/InstallRecord.cmake)
vidoria_install_record("${VIDORIA_INSTALL_RECORDS}")
list(REMOVE_DUPLICATES CMAKE_INSTALL_MANIFEST_FILES)
list(JOIN CMAKE_INSTALL_MANIFEST_FILES "\n" text)
file(WRITE "${VIDORIA_RECORD_FILES}" "${text}\n")
