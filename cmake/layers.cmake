# The layers as libraries, and the headers each library lets others see.
#
# The sources include headers by their path from the source tree's root
# ("services/screen/display.h"), but no target has that root on its include
# path. Each library instead has a folder of its own in the build tree that
# holds links to its headers under those paths; the folder is a public
# include directory of the library, so a target sees the headers of the
# libraries it links (directly or through them) and nothing else. An include
# against the direction of the layers then fails to compile ("No such file").

set(ORVELANT_HEADER_ROOT ${CMAKE_BINARY_DIR}/layer_headers)

# orvelant_headers(target path...): the headers target offers, as files or
# whole folders given relative to the current CMakeLists.txt.
function(orvelant_headers target)
  set(root ${ORVELANT_HEADER_ROOT}/${target})
  foreach(path IN LISTS ARGN)
    get_filename_component(source ${CMAKE_CURRENT_SOURCE_DIR}/${path} ABSOLUTE)
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${source})
    get_filename_component(parent ${root}/${relative} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${source} ${root}/${relative} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
  set_property(GLOBAL APPEND PROPERTY ORVELANT_LIBRARIES ${target})
endfunction()

# A library of every source of its folder (without those named in EXCEPT),
# offering the headers of that folder.
function(orvelant_folder_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "EXCEPT")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(name IN LISTS arg_EXCEPT)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${name})
  endforeach()
  add_library(${target} STATIC ${sources})
  orvelant_headers(${target} .)
endfunction()
