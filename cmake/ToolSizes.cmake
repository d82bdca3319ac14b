# The three outside tools are checked at start-up against the byte sizes of the
# builds found here. The paths go into the build as well, for the set-up step.
# Reconfigure (cmake build) after a tool is upgraded to pick up its new size.
function(vidoria_find_tool var name)
  # The distribution's own copy first: a wrapper earlier on PATH is not the tool.
  find_program(${var} NAMES ${name} PATHS /usr/bin /bin NO_DEFAULT_PATH)
  if(NOT ${var})
    find_program(${var} NAMES ${name})
  endif()
  if(NOT ${var})
    message(FATAL_ERROR "${name} not found: install it (scripts/install-deps) and configure again")
  endif()
  get_filename_component(resolved "${${var}}" REALPATH)
  file(SIZE "${resolved}" size)
  set(${var}_RESOLVED "${resolved}" PARENT_SCOPE)
  set(${var}_SIZE "${size}" PARENT_SCOPE)
  # Re-run configure whenever the tool file changes.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${${var}}" "${resolved}")
  message(STATUS "${name}: ${resolved} (${size} bytes)")
endfunction()

vidoria_find_tool(VIDORIA_IMAGE_TOOL convert)
vidoria_find_tool(VIDORIA_ENCODER ffmpeg)
vidoria_find_tool(VIDORIA_PLAYER ffplay)
# The tests read made videos back with the probe; the program never runs it.
vidoria_find_tool(VIDORIA_PROBE ffprobe)
