# Writes the site's index.html (OUTPUT) from the page's (TEMPLATE), with the
# programs' WebAssembly asked for at the top of the page and compiled from
# there as it arrives, and their script and data asked for there as well
# (page/load_programs.js), side by side with the page's script (one bundle,
# page/start.js).
#   cmake -DTEMPLATE=... -DOUTPUT=... -P cmake/web_index.cmake
cmake_minimum_required(VERSION 3.25)
# The same request as the programs' own (a fetch of the same origin).
set(links "<link rel=\"preload\" href=\"orvelant.wasm\" as=\"fetch\" type=\"application/wasm\" crossorigin>\n")
string(APPEND links "<script src=\"page/load_programs.js\"></script>\n")
file(READ ${TEMPLATE} page)
string(FIND "${page}" "</head>" head_end)
if(head_end LESS 0)
  message(FATAL_ERROR "${TEMPLATE} has no </head>")
endif()
string(REPLACE "</head>" "${links}</head>" page "${page}")
file(WRITE ${OUTPUT}.new "${page}")
file(RENAME ${OUTPUT}.new ${OUTPUT})
