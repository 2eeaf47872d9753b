# The web page: the three programs and the launcher's preparation in one
# script (orvelant.js and orvelant.wasm), beside index.html, the page's own
# modules and style and the installation data, as a static site in build-web/site/.
set(ORVELANT_SITE_DIR ${CMAKE_BINARY_DIR}/site)

# The data and the page's icon are made by the same tools as on the desktop,
# built natively: those of a desktop build when ORVELANT_NATIVE_TOOLS names
# its tools/ folder, else a native build of their own beside this one.
set(ORVELANT_NATIVE_TOOLS "" CACHE PATH "tools/ folder of a desktop build (cp437_text, make_background, make_icon)")
if(ORVELANT_NATIVE_TOOLS)
  set(native_tools_dir ${ORVELANT_NATIVE_TOOLS})
else()
  include(ExternalProject)
  include(ProcessorCount)
  ProcessorCount(cores)
  find_program(ORVELANT_NATIVE_CXX NAMES c++ g++ clang++ NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(native_tools_dir ${CMAKE_BINARY_DIR}/native/tools)
  ExternalProject_Add(native_tools
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${CMAKE_BINARY_DIR}/native
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DORVELANT_TESTS=OFF -DORVELANT_WERROR=${ORVELANT_WERROR} -DCMAKE_CXX_COMPILER=${ORVELANT_NATIVE_CXX}
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target cp437_text make_background make_icon --parallel ${cores}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${native_tools_dir}/cp437_text ${native_tools_dir}/make_background ${native_tools_dir}/make_icon)
endif()
set(ORVELANT_TEXT_TOOL ${native_tools_dir}/cp437_text)
set(ORVELANT_BACKGROUND_TOOL ${native_tools_dir}/make_background)
add_subdirectory(data)
if(TARGET native_tools)
  add_dependencies(installation_data native_tools)
endif()

add_executable(orvelant launcher/page_main.cpp launcher/own_programs.cpp launcher/installation_folder.cpp
  launcher/stored_progress.cpp)
target_link_libraries(orvelant PRIVATE orvelant_menu orvelant_viewer orvelant_game orvelant_runtime
  orvelant_browser_host orvelant_hosts orvelant_launcher_headers)
set_target_properties(orvelant PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${ORVELANT_SITE_DIR}
  # Debian keeps the node modules of emscripten's own tools (acorn) there.
  CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
target_link_options(orvelant PRIVATE
  # The programs poll and wait in loops; each wait yields to the browser.
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sMODULARIZE -sEXPORT_NAME=createOrvelant -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH -lidbfs.js
  # What the page uses of the programs' runtime: the file system, and the
  # stack for a key name it hands in.
  -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency,stackSave,stackAlloc,stackRestore,lengthBytesUTF8,stringToUTF8)

# The page: its modules (web/page/) bundled into one, page/start.js, and the
# picture's worker with what it imports into page/picture_worker.js, so that
# a browser fetches and compiles one file for each instead of one for each
# module, import level after import level; the classic script aside. The
# names of the shipped data are written into the bundle, so the page asks
# for every file at once.
find_program(ORVELANT_ESBUILD esbuild REQUIRED)
file(GLOB page_modules CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/page/*.js)
set(shipped_names)
foreach(data_file ${ORVELANT_DATA_FILES})
  get_filename_component(name ${data_file} NAME)
  list(APPEND shipped_names "\"${name}\"")
endforeach()
list(JOIN shipped_names "," shipped_name_list)
set(site_outputs)
foreach(bundle start picture_worker loading_worker)
  add_custom_command(OUTPUT ${ORVELANT_SITE_DIR}/page/${bundle}.js
    COMMAND ${ORVELANT_ESBUILD} ${CMAKE_SOURCE_DIR}/web/page/${bundle}.js --bundle --format=esm --target=es2022
      --log-level=warning "--define:SHIPPED_FILES=[${shipped_name_list}]" --outfile=${ORVELANT_SITE_DIR}/page/${bundle}.js
    DEPENDS ${page_modules}
    COMMENT "Bundling the page's ${bundle}.js" VERBATIM)
  list(APPEND site_outputs ${ORVELANT_SITE_DIR}/page/${bundle}.js)
endforeach()
add_custom_command(OUTPUT ${ORVELANT_SITE_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/index.html -DOUTPUT=${ORVELANT_SITE_DIR}/index.html
    -P ${CMAKE_SOURCE_DIR}/cmake/web_index.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/cmake/web_index.cmake
  COMMENT "Writing the site's index.html" VERBATIM)
list(APPEND site_outputs ${ORVELANT_SITE_DIR}/index.html)
# The installed app's screenshots are made by tools/page-screenshots.mjs.
foreach(file page.css print.css manifest.webmanifest screenshots/wide.png screenshots/narrow.png page/without_server.js
    page/load_programs.js)
  add_custom_command(OUTPUT ${ORVELANT_SITE_DIR}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${file} ${ORVELANT_SITE_DIR}/${file}
    DEPENDS ${CMAKE_SOURCE_DIR}/web/${file})
  list(APPEND site_outputs ${ORVELANT_SITE_DIR}/${file})
endforeach()
# The page's icons (the tab's, and the installed app's): the desktop's, drawn by make_icon.
set(icon_dir ${CMAKE_BINARY_DIR}/icons)
set(icon_sizes 32 192 512)
set(icon_commands)
set(icon_outputs)
foreach(size ${icon_sizes})
  list(APPEND icon_commands COMMAND ${CMAKE_COMMAND} -E copy ${icon_dir}/${size}x${size}/apps/orvelant.png
    ${ORVELANT_SITE_DIR}/icon-${size}.png)
  list(APPEND icon_outputs ${ORVELANT_SITE_DIR}/icon-${size}.png)
endforeach()
# The installed app's icon for a shape the system cuts out of it.
list(APPEND icon_commands COMMAND ${CMAKE_COMMAND} -E copy ${icon_dir}/512x512/apps/orvelant-maskable.png
  ${ORVELANT_SITE_DIR}/icon-maskable-512.png)
list(APPEND icon_outputs ${ORVELANT_SITE_DIR}/icon-maskable-512.png)
add_custom_command(OUTPUT ${icon_outputs}
  COMMAND ${native_tools_dir}/make_icon ${icon_dir} ${icon_sizes}
  COMMAND ${native_tools_dir}/make_icon --maskable ${icon_dir} 512
  ${icon_commands}
  DEPENDS ${native_tools_dir}/make_icon
  COMMENT "Drawing the page's icons")
list(APPEND site_outputs ${icon_outputs})
set(data_names)
foreach(data_file ${ORVELANT_DATA_FILES})
  get_filename_component(name ${data_file} NAME)
  add_custom_command(OUTPUT ${ORVELANT_SITE_DIR}/data/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${data_file} ${ORVELANT_SITE_DIR}/data/${name}
    DEPENDS ${data_file})
  list(APPEND site_outputs ${ORVELANT_SITE_DIR}/data/${name})
  list(APPEND data_names "\"${name}\"")
endforeach()
list(JOIN data_names ", " data_list)
file(GENERATE OUTPUT ${ORVELANT_SITE_DIR}/data/files.json CONTENT "[${data_list}]\n")

# The service worker that keeps the whole site, versioned by a hash of its
# files, written once they are all there.
set(site_files ${site_outputs} ${ORVELANT_SITE_DIR}/data/files.json ${ORVELANT_SITE_DIR}/orvelant.js
  ${ORVELANT_SITE_DIR}/orvelant.wasm)
set(site_names)
foreach(file ${site_files})
  file(RELATIVE_PATH name ${ORVELANT_SITE_DIR} ${file})
  list(APPEND site_names ${name})
endforeach()
list(JOIN site_names "|" site_name_list)
add_custom_command(OUTPUT ${ORVELANT_SITE_DIR}/service-worker.js
  COMMAND ${CMAKE_COMMAND} -DSITE_DIR=${ORVELANT_SITE_DIR} -DSITE_FILES=${site_name_list}
    -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/service_worker.js -P ${CMAKE_SOURCE_DIR}/cmake/service_worker.cmake
  DEPENDS ${site_outputs} orvelant ${CMAKE_SOURCE_DIR}/web/service_worker.js ${CMAKE_SOURCE_DIR}/cmake/service_worker.cmake
  COMMENT "Writing the site's service worker" VERBATIM)

# The whole site as one archive, to copy onto any web server or a USB stick.
set(site_archive ${CMAKE_BINARY_DIR}/orvelant-site-${PROJECT_VERSION}.zip)
add_custom_command(OUTPUT ${site_archive}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${site_archive}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${site_archive} --format=zip -- ${site_names} service-worker.js
  WORKING_DIRECTORY ${ORVELANT_SITE_DIR}
  DEPENDS ${ORVELANT_SITE_DIR}/service-worker.js
  COMMENT "Packing the site into orvelant-site-${PROJECT_VERSION}.zip" VERBATIM)
add_custom_target(site ALL DEPENDS ${site_outputs} ${ORVELANT_SITE_DIR}/service-worker.js ${site_archive} orvelant)
add_dependencies(site installation_data)
if(TARGET native_tools)
  add_dependencies(site native_tools)
endif()
