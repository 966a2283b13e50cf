# Debian packages, made by `cpack -G DEB` in the build directory:
#   zerone         the tools, their manual pages and bash completions, and
#                  the web player that zerone-maker's sites are made of;
#   libzerone-dev  the static library, its headers, and the pkg-config and
#                  CMake files to build against it;
#   python3-zerone the Python module, for Debian's Python 3.
# Tool users need no headers, and the library's users need no tool.
# Each description's first line is its package's summary.
set(CPACK_PACKAGE_NAME zerone)
set(CPACK_PACKAGE_CONTACT "The zerone developers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_COMPONENTS_ALL tool dev)
if(TARGET zerone_python)
  list(APPEND CPACK_COMPONENTS_ALL python)
endif()
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

set(CPACK_DEBIAN_TOOL_PACKAGE_NAME zerone)
set(CPACK_DEBIAN_TOOL_PACKAGE_SECTION games)
# The run-time libraries (libhpdf, libc) as dpkg-shlibdeps finds them; the
# C++ runtime is linked in.
set(CPACK_DEBIAN_TOOL_PACKAGE_SHLIBDEPS ON)
# zerone-maker's books embed DejaVu Sans.
set(CPACK_DEBIAN_TOOL_PACKAGE_DEPENDS "fonts-dejavu-core")
string(CONCAT CPACK_DEBIAN_TOOL_DESCRIPTION
  "Binary puzzle solver and generator\n"
  "Solves binary puzzles (takuzu) by deduction or search, builds new puzzles\n"
  "with a unique solution, thins boards into puzzles and renders them as A4 PDF.\n"
  "zerone-maker grades puzzles, gives hints, makes puzzles of a chosen grade in\n"
  "reproducible batches, renders catalogues as printable books, and writes\n"
  "them as web sites to play in a browser, with hints.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libzerone-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
# A static C++20 library built by GCC 12 links against its C++ runtime.
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "libstdc++-12-dev")
set(CPACK_DEBIAN_DEV_PACKAGE_SUGGESTS "pkg-config")
string(CONCAT CPACK_DEBIAN_DEV_DESCRIPTION
  "Binary puzzle library: static library and headers\n"
  "The zerone library solves, counts, builds and thins binary puzzles. This\n"
  "package holds the static library, its headers, a pkg-config file and a\n"
  "CMake package.")

set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-zerone)
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
# The C++ runtime and libc as dpkg-shlibdeps finds them; the extension is
# built for this Python version's ABI.
set(CPACK_DEBIAN_PYTHON_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS "python3 (>= ${Python_VERSION_MAJOR}.${Python_VERSION_MINOR}), python3 (<< ${Python_VERSION_MAJOR}.${ZERONE_PYTHON_NEXT_MINOR})")
string(CONCAT CPACK_DEBIAN_PYTHON_DESCRIPTION
  "Binary puzzle library for Python\n"
  "The zerone module checks, solves and counts binary puzzles, grades them by\n"
  "the techniques a person needs, gives hints, makes graded puzzles with a\n"
  "unique solution, and makes and scores data sets for tests of reasoning.")

include(CPack)
