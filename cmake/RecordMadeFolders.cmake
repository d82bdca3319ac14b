# Runs first in an install: adds to the record of this stage (DESTDIR) each
# folder the install will make (one of VIDORIA_INSTALL_FOLDERS or a parent of
# it that does not exist yet). Folders written down by an earlier install to
# the same stage stay written down, so installing twice and uninstalling once
# still removes them. As in the list of files, paths are written without
# DESTDIR.
include(${CMAKE_CURRENT_LIST_DIR}/InstallRecord.cmake)
vidoria_install_record("${VIDORIA_INSTALL_RECORDS}")
set(made "")
if(EXISTS "${VIDORIA_RECORD_FOLDERS}")
  file(STRINGS "${VIDORIA_RECORD_FOLDERS}" made)
endif()
foreach(folder IN LISTS VIDORIA_INSTALL_FOLDERS)
  if(NOT IS_ABSOLUTE "${folder}")
    set(folder "${CMAKE_INSTALL_PREFIX}/${folder}")
  endif()
  set(path "${folder}")
  cmake_path(NORMAL_PATH path)
  string(REGEX REPLACE "/+$" "" path "${path}")
  # Up to the root at most: the stage itself is not the install's to make.
  while(path AND NOT path STREQUAL "/" AND NOT EXISTS "$ENV{DESTDIR}${path}")
    list(APPEND made "${path}")
    get_filename_component(path "${path}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES made)
list(JOIN made "\n" text)
file(WRITE "${VIDORIA_RECORD_FOLDERS}" "${text}\n")
