# Runs first in an install: adds to VIDORIA_MADE_FOLDERS_FILE each folder the
# install will make (one of VIDORIA_INSTALL_FOLDERS or a parent of it that
# does not exist yet). Folders written down by an earlier install stay
# written down, so installing twice and uninstalling once still removes them.
# As in the install's manifest, paths are written without DESTDIR.
# The first line names the stage (DESTDIR) the folders are under; a record
# of another stage is not carried over.
set(stage "stage:$ENV{DESTDIR}")
set(made "")
if(EXISTS "${VIDORIA_MADE_FOLDERS_FILE}")
  file(STRINGS "${VIDORIA_MADE_FOLDERS_FILE}" made)
  list(POP_FRONT made recorded_stage)
  if(NOT recorded_stage STREQUAL stage)
    set(made "")
  endif()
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
list(PREPEND made "${stage}")
list(JOIN made "\n" text)
file(WRITE "${VIDORIA_MADE_FOLDERS_FILE}" "${text}\n")
