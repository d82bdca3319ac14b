# Fails when a file includes a header of a layer above its own: below the
# windows (core/, platform/ outside widgets/) no Qt Widgets header and none of
# controls/, ui/, app/; in platform/ none of core/ either; in controls/ none
# of ui/ or app/; in ui/ none of app/.
# No layer includes tests/ or bench/. Above platform/ no file casts a WPARAM
# or LPARAM: MessageParam in platform/messagewindow.h does it both ways.
#   cmake -DSOURCE_DIR=... -DWIDGETS_DIR=<QtWidgets include folder> -P CheckLayerIncludes.cmake
cmake_policy(SET CMP0007 NEW)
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
    set(above "core|controls|ui|app|resources|tests|bench")
    set(widgets_allowed TRUE)
  elseif(file MATCHES "^platform/")
    set(above "core|controls|ui|app|resources|tests|bench|platform/widgets")
    set(widgets_allowed FALSE)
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

# Casts into a message parameter: WPARAM(x), (LPARAM)x, static_cast<WPARAM>(x)
# and the like; and casts out of one of a parameter named as the handlers name
# theirs (wParam, lParam, w, l).
set(into "(^|[^A-Za-z0-9_])(WPARAM|LPARAM)[ \t]*[({]|_cast<[ \t]*(const[ \t]+)?(WPARAM|LPARAM)[ \t]*>")
set(c_cast "\\([ \t]*(WPARAM|LPARAM)[ \t]*\\)[ \t]*[A-Za-z0-9_(&*!~-]")
set(declaration "\\([ \t]*(WPARAM|LPARAM)[ \t]*\\)[ \t]*(const|override|noexcept|final)([^A-Za-z0-9_]|$)")
set(out_of "_cast<[^>]+>[ \t]*\\([ \t]*(wParam|lParam|w|l)[ \t]*\\)|\\([A-Za-z_][A-Za-z0-9_: \t]*[*]?\\)[ \t]*(wParam|lParam)([^A-Za-z0-9_]|$)|(^|[^A-Za-z0-9_:.>])(int|unsigned|long|short|bool|char|UINT|BOOL|DWORD|WORD|LONG|qint[0-9a-z]*|quint[0-9a-z]*|u?int[0-9]*_t|size_t)[ \t]*[({][ \t]*(wParam|lParam|w|l)[ \t]*[)}]")
file(GLOB_RECURSE above_platform RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/core/*.h ${SOURCE_DIR}/core/*.cpp
  ${SOURCE_DIR}/controls/*.h ${SOURCE_DIR}/controls/*.cpp
  ${SOURCE_DIR}/ui/*.h ${SOURCE_DIR}/ui/*.cpp
  ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/app/*.cpp
  ${SOURCE_DIR}/resources/*.h ${SOURCE_DIR}/resources/*.cpp)
foreach(file IN LISTS above_platform)
  file(STRINGS ${SOURCE_DIR}/${file} lines)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "//.*$" "" code "${line}")
    if(code MATCHES "${into}" OR code MATCHES "${out_of}"
       OR (code MATCHES "${c_cast}" AND NOT code MATCHES "${declaration}"))
      string(REGEX REPLACE "^[ \t]+|[ \t;]+$" "" shown "${line}")
      list(APPEND faults "${file}: a message parameter cast by hand, not by MessageParam: ${shown}")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Layering broken:\n  ${text}")
endif()
message(STATUS "${checked} files include no header of a layer above their own")
