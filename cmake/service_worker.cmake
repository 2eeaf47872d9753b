# Writes the site's service worker (SITE_DIR/service-worker.js) from its
# template (TEMPLATE) with the list of the site's files (SITE_FILES, names
# relative to SITE_DIR separated by "|") and a version that is the hash of
# all of them. Run by the build after the site is complete:
#   cmake -DSITE_DIR=... -DSITE_FILES=... -DTEMPLATE=... -P cmake/service_worker.cmake
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" site_files "${SITE_FILES}")
list(SORT site_files)
set(listing "")
set(names "")
foreach(name ${site_files})
  file(SHA256 ${SITE_DIR}/${name} hash)
  string(APPEND listing "${name} ${hash}\n")
  # index.html is the page at ./ as well.
  if(name STREQUAL "index.html")
    list(APPEND names "\"./\"")
  endif()
  list(APPEND names "\"${name}\"")
endforeach()
string(SHA256 version "${listing}")
string(SUBSTRING ${version} 0 16 version)
list(JOIN names ", " file_list)
file(READ ${TEMPLATE} worker)
string(REPLACE "@SITE_VERSION@" "${version}" worker "${worker}")
string(REPLACE "@SITE_FILES@" "[${file_list}]" worker "${worker}")
file(WRITE ${SITE_DIR}/service-worker.js.new "${worker}")
file(RENAME ${SITE_DIR}/service-worker.js.new ${SITE_DIR}/service-worker.js)
