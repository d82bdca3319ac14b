# Writes the menu entry at install time, when the prefix is known, and
# installs it. Expects VIDORIA_APP_ID, VIDORIA_WINDOW_CLASS, VIDORIA_COMMAND
# (the installed command's full path), ENTRY_IN, ENTRY_OUT and
# APPLICATIONS_DIR (relative to the prefix).
#
# A path may hold characters the entry's Exec key treats as its own: a
# space splits the command, '%' starts a field code, '$' and quotes mean
# something to the launcher. Such a path is written in double quotes, with
# '"', '`', '$' and '\' escaped inside them, so the menu starts the same file.
set(exec "${VIDORIA_COMMAND}")
string(REPLACE "%" "%%" exec "${exec}")
if(exec MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
# Exec and TryExec are strings: a backslash is written twice.
string(REPLACE "\\" "\\\\" VIDORIA_EXEC "${exec}")
string(REPLACE "\\" "\\\\" VIDORIA_TRY_EXEC "${VIDORIA_COMMAND}")
configure_file("${ENTRY_IN}" "${ENTRY_OUT}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${APPLICATIONS_DIR}" TYPE FILE FILES "${ENTRY_OUT}")
