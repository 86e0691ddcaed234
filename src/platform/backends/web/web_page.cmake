# The browser build of the program: palisade.html (the phone page), .js, .wasm, and .data (the
# content folder and the font, unpacked into the browser's in-memory files before main starts).
set(PALISADE_WEB_PAGE_DIR ${CMAKE_CURRENT_LIST_DIR})
set(PALISADE_WEB_UI_FONT "/usr/share/fonts/truetype/dotgothic16/DotGothic16-Regular.ttf"
  CACHE FILEPATH "The font packed into the browser build, at the same path inside the page (fonts-dotgothic16)")

set_target_properties(palisade PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_options(palisade PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sMINIFY_HTML=0
  -lidbfs.js
  # SDL's audio resumes the page's sound on the first touch and calls back through dynCall. The
  # names start with $, so they come from a file rather than through the build tool's shell.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PALISADE_WEB_PAGE_DIR}/library_funcs.json"
  "SHELL:--shell-file ${PALISADE_WEB_PAGE_DIR}/page.html"
  "SHELL:--pre-js ${PALISADE_WEB_PAGE_DIR}/page.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${PALISADE_WEB_UI_FONT}@${PALISADE_WEB_UI_FONT}")
set_property(TARGET palisade APPEND PROPERTY LINK_DEPENDS
  ${PALISADE_WEB_PAGE_DIR}/page.html ${PALISADE_WEB_PAGE_DIR}/page.js)
# The .data file is made at link time, so a changed content file links again.
file(GLOB_RECURSE PALISADE_WEB_CONTENT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_property(TARGET palisade APPEND PROPERTY LINK_DEPENDS ${PALISADE_WEB_CONTENT})
