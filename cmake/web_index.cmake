# Writes the site's index.html (OUTPUT) from the page's (TEMPLATE), with the
# programs' script, their WebAssembly (compiled as it arrives) and their data
# asked for at the top of the page (page/load_programs.js), side by side
# with the page's script (one bundle, page/start.js).
#   cmake -DTEMPLATE=... -DOUTPUT=... -P cmake/web_index.cmake
cmake_minimum_required(VERSION 3.25)
set(links "<script src=\"page/load_programs.js\"></script>\n")
file(READ ${TEMPLATE} page)
string(FIND "${page}" "</head>" head_end)
if(head_end LESS 0)
  message(FATAL_ERROR "${TEMPLATE} has no </head>")
endif()
string(REPLACE "</head>" "${links}</head>" page "${page}")
file(WRITE ${OUTPUT}.new "${page}")
file(RENAME ${OUTPUT}.new ${OUTPUT})
