# CaDiCaL, in process: the SAT solver that bench_learn measures the
# learning search against, and the tests' independent checker of large
# puzzles.
if(NOT TARGET zerone::cadical)
  find_path(ZERONE_CADICAL_INCLUDE_DIR cadical.hpp)
  find_library(ZERONE_CADICAL_LIBRARY NAMES libcadical.a cadical)
  if(NOT ZERONE_CADICAL_INCLUDE_DIR OR NOT ZERONE_CADICAL_LIBRARY)
    message(FATAL_ERROR "the tests and bench_learn need CaDiCaL (Debian: libcadical-dev)")
  endif()
  add_library(zerone::cadical UNKNOWN IMPORTED)
  set_target_properties(zerone::cadical PROPERTIES
    IMPORTED_LOCATION "${ZERONE_CADICAL_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${ZERONE_CADICAL_INCLUDE_DIR}")
endif()
