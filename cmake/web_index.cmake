# Writes the site's index.html (OUTPUT) from the page's (TEMPLATE), with the
# page's modules (MODULES, names in page/ separated by "|"), the programs'
# script and their WebAssembly asked for at the top of the page: a browser
# then fetches them all side by side from the first moment instead of one
# import level after another, and the programs after the modules.
#   cmake -DTEMPLATE=... -DOUTPUT=... -DMODULES=... -P cmake/web_index.cmake
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" modules "${MODULES}")
list(SORT modules)
set(links "")
foreach(module ${modules})
  string(APPEND links "<link rel=\"modulepreload\" href=\"page/${module}\">\n")
endforeach()
# The same request as the programs' own (a script; a fetch of the same origin).
string(APPEND links "<link rel=\"preload\" href=\"orvelant.js\" as=\"script\">\n")
string(APPEND links "<link rel=\"preload\" href=\"orvelant.wasm\" as=\"fetch\" type=\"application/wasm\" crossorigin>\n")
file(READ ${TEMPLATE} page)
string(FIND "${page}" "</head>" head_end)
if(head_end LESS 0)
  message(FATAL_ERROR "${TEMPLATE} has no </head>")
endif()
string(REPLACE "</head>" "${links}</head>" page "${page}")
file(WRITE ${OUTPUT}.new "${page}")
file(RENAME ${OUTPUT}.new ${OUTPUT})
