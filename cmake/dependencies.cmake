# What the build takes from outside, found the CMake way.
#
# nlohmann's JSON library (header only) is the package nlohmann_json 3, found through its
# CMake config: give its prefix in CMAKE_PREFIX_PATH (MSYS2's mingw-w64 package is found
# as it is; for Debian's, `make setup` makes build/deps, a prefix holding it alone, which
# the Makefile and the presets give). GoogleTest, for the tests, is tests/CMakeLists.txt's.
find_package(nlohmann_json 3 CONFIG REQUIRED)

# A cross build must not see the build machine's own include folder: its C library's
# headers would stand before the cross compiler's. A package found there is turned away
# with what to do instead.
if(CMAKE_CROSSCOMPILING)
  get_target_property(QUENWICK_JSON_DIRS nlohmann_json::nlohmann_json INTERFACE_INCLUDE_DIRECTORIES)
  foreach(dir IN LISTS QUENWICK_JSON_DIRS)
    if(dir MATCHES "^/usr(/local)?/include/?$")
      message(FATAL_ERROR "nlohmann_json was found in ${nlohmann_json_DIR}, whose include folder "
        "${dir} is the build machine's own, which a cross build must not search. Give a prefix "
        "that holds the library alone in CMAKE_PREFIX_PATH (`make setup` makes build/deps from "
        "Debian's package).")
    endif()
  endforeach()
endif()

add_library(quenwick_json INTERFACE)
target_link_libraries(quenwick_json INTERFACE nlohmann_json::nlohmann_json)
