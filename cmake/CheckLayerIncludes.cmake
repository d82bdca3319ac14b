# Fails when a file includes a header of a layer above its own: below the
# windows (core/, platform/ outside widgets/) no Qt Widgets header and none of
# controls/, ui/, app/; in controls/ none of ui/ or app/; in ui/ none of app/.
# No layer includes tests/ or bench/.
#   cmake -DSOURCE_DIR=... -DWIDGETS_DIR=<QtWidgets include folder> -P CheckLayerIncludes.cmake
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/core/*.h ${SOURCE_DIR}/core/*.cpp ${SOURCE_DIR}/core/*.h.in
  ${SOURCE_DIR}/platform/*.h ${SOURCE_DIR}/platform/*.cpp
  ${SOURCE_DIR}/controls/*.h ${SOURCE_DIR}/controls/*.cpp
  ${SOURCE_DIR}/ui/*.h ${SOURCE_DIR}/ui/*.cpp)
set(faults "")
set(checked 0)
foreach(file IN LISTS files)
  if(file MATCHES "^ui/")
    set(above "app|tests|bench")
    set(widgets_allowed TRUE)
  elseif(file MATCHES "^controls/")
    set(above "ui|app|tests|bench")
    set(widgets_allowed TRUE)
  elseif(file MATCHES "^platform/widgets/")
    set(above "controls|ui|app|resources|tests|bench")
    set(widgets_allowed TRUE)
  else()
    set(above "controls|ui|app|resources|tests|bench|platform/widgets")
    set(widgets_allowed FALSE)
  endif()
  math(EXPR checked "${checked} + 1")
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(line MATCHES "<([^>]+)>")
      if(widgets_allowed)
        continue()
      endif()
      set(included ${CMAKE_MATCH_1})
      string(REGEX REPLACE "^QtWidgets/" "" header "${included}")
      if(EXISTS ${WIDGETS_DIR}/${header} AND NOT IS_DIRECTORY ${WIDGETS_DIR}/${header})
        list(APPEND faults "${file}: widget header <${included}>")
      endif()
    elseif(line MATCHES "\"((${above})/[^\"]+)\"")
      list(APPEND faults "${file}: header of a layer above it \"${CMAKE_MATCH_1}\"")
    endif()
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Layering broken:\n  ${text}")
endif()
message(STATUS "${checked} files include no header of a layer above their own")
