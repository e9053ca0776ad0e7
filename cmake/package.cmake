# The release package, made by CPack: `make dist` builds
#   quenwick-VERSION-win32.zip  the program (quenwick.exe), the window spy
#                               (quenwick-spy.exe), the runner and its server
#                               (quenwick-run.exe) with the Python package (python/),
#                               the library when it is built (quenwick.dll, quenwick.h,
#                               libquenwick.dll.a, quenwick.lib, quenwick.def), the
#                               operation reference, the text for Windows users and the
#                               licence (LICENSE.txt, the MIT licence)
#   quenwick-VERSION-win64.zip  the 64-bit library with the same companions, the
#                               reference, a text of its own and the licence
# Each package's own text for Windows users, naming what that package holds.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  install(FILES ${CMAKE_SOURCE_DIR}/docs/windows-users.txt DESTINATION . RENAME README.txt)
else()
  install(FILES ${CMAKE_SOURCE_DIR}/docs/windows-users-64.txt DESTINATION . RENAME README.txt)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES ${CMAKE_SOURCE_DIR}/docs/operations.md DESTINATION .)
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  install(TARGETS quenwick RUNTIME DESTINATION .)
  install(TARGETS quenwick-spy RUNTIME DESTINATION .)
  # The runner, its JSON-RPC server, and the Python package (pip installs it from the
  # python folder; it finds quenwick-run.exe two folders up, or on the PATH).
  install(TARGETS quenwick-run RUNTIME DESTINATION .)
  install(FILES ${CMAKE_SOURCE_DIR}/clients/python/pyproject.toml DESTINATION python)
  install(FILES ${CMAKE_SOURCE_DIR}/clients/python/_build/quenwick_build.py DESTINATION python/_build)
  install(FILES ${CMAKE_SOURCE_DIR}/clients/python/quenwick/__init__.py
                ${CMAKE_SOURCE_DIR}/clients/python/quenwick/_operations.py
                ${CMAKE_SOURCE_DIR}/clients/python/quenwick/_window.py
                ${CMAKE_SOURCE_DIR}/clients/python/quenwick/_events.py
                ${CMAKE_SOURCE_DIR}/clients/python/quenwick/py.typed
          DESTINATION python/quenwick)
  set(CPACK_SYSTEM_NAME win32)
else()
  set(CPACK_SYSTEM_NAME win64)
endif()
if(TARGET quenwick_dll)
  install(TARGETS quenwick_dll RUNTIME DESTINATION . LIBRARY DESTINATION . ARCHIVE EXCLUDE_FROM_ALL)
  # The header, and what a program links the DLL with: MinGW's import library, Visual
  # C++'s, and the .def of the DLL's exports (src/abi makes them).
  install(FILES ${CMAKE_SOURCE_DIR}/include/quenwick.h ${CMAKE_BINARY_DIR}/import/libquenwick.dll.a
                ${CMAKE_BINARY_DIR}/import/quenwick.lib ${CMAKE_BINARY_DIR}/import/quenwick.def DESTINATION .)
endif()

# The packages are made from what is built (make dist builds first): CPack never
# rebuilds a program while the tests that make a package are reading the others.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME quenwick)
set(CPACK_PACKAGE_VENDOR "The Quenwick developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME "quenwick-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME}")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/dist)
include(CPack)
