# Where the build keeps the record of an install: the files it copied and the
# folders it made, both without DESTDIR. Each stage (DESTDIR) has a record of
# its own, so that staging a package never replaces the record of the real
# install, and each is taken back with its own DESTDIR. Sets
# VIDORIA_RECORD_FILES and VIDORIA_RECORD_FOLDERS for the stage in
# $ENV{DESTDIR}, under records_folder.
function(vidoria_install_record records_folder)
  set(stage "$ENV{DESTDIR}")
  if(stage STREQUAL "")
    set(name installed)
  else()
    # The same stage however it is spelt: with a trailing slash, say.
    cmake_path(NORMAL_PATH stage)
    string(REGEX REPLACE "(.)/+$" "\\1" stage "${stage}")
    string(SHA1 key "${stage}")
    string(SUBSTRING "${key}" 0 16 key)
    set(name staged-${key})
  endif()
  set(VIDORIA_RECORD_FILES "${records_folder}/${name}-files.txt" PARENT_SCOPE)
  set(VIDORIA_RECORD_FOLDERS "${records_folder}/${name}-folders.txt" PARENT_SCOPE)
  set(VIDORIA_RECORD_STAGE "${stage}" PARENT_SCOPE)
endfunction()
