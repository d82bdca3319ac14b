# Warnings on for every target; with VIDORIA_WARNINGS_AS_ERRORS (on in CI) a
# new warning fails the build.
option(VIDORIA_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
add_compile_options(-Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
                    -Wcast-qual -Wimplicit-fallthrough)
if(VIDORIA_WARNINGS_AS_ERRORS)
  add_compile_options(-Werror)
endif()
