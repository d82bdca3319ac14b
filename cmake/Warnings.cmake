# The compile settings every target of the project takes, held by one
# interface target (vidoria_defaults, see Layers.cmake) that the libraries
# pass on to whatever links them: warnings on; with VIDORIA_WARNINGS_AS_ERRORS
# (on in CI) a new warning fails the build.
option(VIDORIA_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
add_library(vidoria_defaults INTERFACE)
target_compile_options(vidoria_defaults INTERFACE -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
                       -Wcast-qual -Wimplicit-fallthrough)
if(VIDORIA_WARNINGS_AS_ERRORS)
  target_compile_options(vidoria_defaults INTERFACE -Werror)
endif()
