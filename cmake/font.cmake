# Finds the classic 8x8 character table inside a VGA BIOS image and turns it
# into a C++ source (the image of the build machine, also in the web build).
# The table is recognised by its first 16 bytes: the empty
# glyph 0 followed by the smiley of glyph 1.
find_file(ORVELANT_VGABIOS NAMES vgabios-stdvga.bin vgabios.bin
  PATHS /usr/share/seabios NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT ORVELANT_VGABIOS)
  message(FATAL_ERROR "No VGA BIOS image found: install Debian's seabios package")
endif()
set(FONT_SOURCE ${CMAKE_BINARY_DIR}/generated/font8x8.cpp)
add_custom_command(
  OUTPUT ${FONT_SOURCE}
  COMMAND ${CMAKE_COMMAND} -DBIOS=${ORVELANT_VGABIOS} -DOUT=${FONT_SOURCE}
          -P ${CMAKE_SOURCE_DIR}/cmake/extract_font.cmake
  DEPENDS ${ORVELANT_VGABIOS} ${CMAKE_SOURCE_DIR}/cmake/extract_font.cmake
  COMMENT "Extracting the 8x8 character set")
