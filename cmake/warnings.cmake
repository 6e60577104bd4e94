# The project's warnings, shared by the main build and the browser edition's.
# The project's own checks (./test) turn MATKA_WERROR on: the warnings become
# errors on the project's own targets. A player's or packager's build leaves
# it off, so a newer compiler's new warning never stops it.
option(MATKA_WERROR "treat the project's warnings as errors" OFF)
set(MATKA_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast
                   -Wnon-virtual-dtor -Woverloaded-virtual)
if(MATKA_WERROR)
  list(APPEND MATKA_WARNINGS -Werror)
endif()
