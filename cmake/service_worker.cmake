# Writes the site's service worker (SITE_DIR/service-worker.js) from its
# template (TEMPLATE) with the site's files (SITE_FILES, names relative to
# SITE_DIR separated by "|"), each with its size and SHA-256, and a version
# that is the hash of all their contents. Run by the build after the site is
# complete:
#   cmake -DSITE_DIR=... -DSITE_FILES=... -DTEMPLATE=... -P cmake/service_worker.cmake
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" site_files "${SITE_FILES}")
list(SORT site_files)
set(listing "")
set(entries "")
foreach(name ${site_files})
  file(SHA256 ${SITE_DIR}/${name} hash)
  file(SIZE ${SITE_DIR}/${name} size)
  string(APPEND listing "${name} ${hash}\n")
  set(entry "{ \"size\": ${size}, \"sha256\": \"${hash}\" }")
  # index.html is the page at ./ as well.
  if(name STREQUAL "index.html")
    list(APPEND entries "\"./\": ${entry}")
  endif()
  list(APPEND entries "\"${name}\": ${entry}")
endforeach()
string(SHA256 version "${listing}")
string(SUBSTRING ${version} 0 16 version)
list(JOIN entries ",\n  " file_list)
file(READ ${TEMPLATE} worker)
string(REPLACE "@SITE_VERSION@" "${version}" worker "${worker}")
string(REPLACE "@SITE_FILES@" "{\n  ${file_list}\n}" worker "${worker}")
file(WRITE ${SITE_DIR}/service-worker.js.new "${worker}")
file(RENAME ${SITE_DIR}/service-worker.js.new ${SITE_DIR}/service-worker.js)
