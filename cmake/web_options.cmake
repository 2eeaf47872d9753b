# The web build (Debian's emscripten): options every part of the page shares.

# C++ exceptions as JavaScript exceptions: under ASYNCIFY the fatal report,
# the skip-on-error mode and the program switch all throw across waits,
# which the native wasm exceptions of this emscripten cannot.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# emscripten compiles each source slowly; compiling several sources of a
# library as one unit halves the build (so names in anonymous namespaces must
# differ across the sources of a library). -DCMAKE_UNITY_BUILD=OFF builds
# them one by one.
if(NOT DEFINED CMAKE_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
endif()
