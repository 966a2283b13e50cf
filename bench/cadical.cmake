# CaDiCaL, the SAT solver that bench_learn measures the learning search
# against, in process.
if(NOT TARGET zerone::cadical)
  find_path(ZERONE_CADICAL_INCLUDE_DIR cadical.hpp)
  find_library(ZERONE_CADICAL_LIBRARY NAMES libcadical.a cadical)
  if(NOT ZERONE_CADICAL_INCLUDE_DIR OR NOT ZERONE_CADICAL_LIBRARY)
    message(FATAL_ERROR "bench_learn needs CaDiCaL (Debian: libcadical-dev)")
  endif()
  add_library(zerone::cadical UNKNOWN IMPORTED)
  set_target_properties(zerone::cadical PROPERTIES
    IMPORTED_LOCATION "${ZERONE_CADICAL_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${ZERONE_CADICAL_INCLUDE_DIR}")
endif()
