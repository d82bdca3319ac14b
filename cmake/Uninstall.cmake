# Removes every file the last install to this stage (DESTDIR) copied, then
# each folder the installs to it made that holds no file any more, deepest
# first, as the records under RECORDS list them (InstallRecord.cmake). A
# folder that was there before the install is never removed. The records are
# written without DESTDIR: a staged install is taken back with the same
# DESTDIR.
include(${CMAKE_CURRENT_LIST_DIR}/InstallRecord.cmake)
vidoria_install_record("${RECORDS}")
if(NOT EXISTS "${VIDORIA_RECORD_FILES}")
  if(VIDORIA_RECORD_STAGE STREQUAL "")
    message(FATAL_ERROR "Nothing to uninstall: this build has no record of an install (install first; "
                        "a staged install is taken back with its DESTDIR).")
  endif()
  message(FATAL_ERROR "Nothing to uninstall: this build has no record of an install staged under "
                      "DESTDIR=${VIDORIA_RECORD_STAGE}.")
endif()
set(folders "")
if(EXISTS "${VIDORIA_RECORD_FOLDERS}")
  file(STRINGS "${VIDORIA_RECORD_FOLDERS}" folders)
endif()

file(STRINGS "${VIDORIA_RECORD_FILES}" files)
foreach(file IN LISTS files)
  set(file "$ENV{DESTDIR}${file}")
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
  endif()
endforeach()

# Deepest first: a child is always longer than its parent.
set(keyed "")
foreach(folder IN LISTS folders)
  string(LENGTH "${folder}" length)
  math(EXPR key "100000 + ${length}")
  list(APPEND keyed "${key}|${folder}")
endforeach()
list(SORT keyed ORDER DESCENDING)
foreach(entry IN LISTS keyed)
  string(REGEX REPLACE "^[0-9]+\\|" "" folder "${entry}")
  set(folder "$ENV{DESTDIR}${folder}")
  if(NOT IS_DIRECTORY "${folder}")
    continue()
  endif()
  file(GLOB_RECURSE left LIST_DIRECTORIES false "${folder}/*")
  if(left)
    message(STATUS "Keeping ${folder}: it holds files the install did not put there")
  else()
    message(STATUS "Removing ${folder}")
    file(REMOVE_RECURSE "${folder}")
  endif()
endforeach()
file(REMOVE "${VIDORIA_RECORD_FILES}" "${VIDORIA_RECORD_FOLDERS}")
