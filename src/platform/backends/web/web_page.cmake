# The browser build of the program: palisade.html (the phone page), .js, .wasm, and .data (the
# content folder and the font, unpacked into the browser's in-memory files before main starts),
# then the files that make it installable and playable offline (icons, manifest, service worker)
# and compressed copies of each for the server (finish_page.py).
set(PALISADE_WEB_PAGE_DIR ${CMAKE_CURRENT_LIST_DIR})
set(PALISADE_WEB_UI_FONT "/usr/share/fonts/truetype/dotgothic16/DotGothic16-Regular.ttf"
  CACHE FILEPATH "The font packed into the browser build, at the same path inside the page (fonts-dotgothic16)")
# What runs before main, in this order: the one tab that holds the store, the store kept in the
# browser's storage, and the page's own calls, which use both.
set(PALISADE_WEB_PRE_JS tab_lock.js store_keeper.js page.js)

# The scripts use Debian's own Python, where python3-fonttools puts its modules.
find_program(PALISADE_WEB_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

# The font holds thousands of glyphs the game never shows: the page carries the Latin ones, the
# punctuation and the arrows and shapes, at a fiftieth of the size.
set(PALISADE_WEB_FONT_SUBSET ${CMAKE_BINARY_DIR}/page-font.ttf)
add_custom_command(OUTPUT ${PALISADE_WEB_FONT_SUBSET}
  COMMAND ${PALISADE_WEB_PYTHON} -m fontTools.subset ${PALISADE_WEB_UI_FONT}
    --unicodes=U+0020-007E,U+00A0-00FF,U+03C0,U+2010-2027,U+2030-203A,U+20AC,U+2190-2193,U+2212,U+25A0-25CF
    --output-file=${PALISADE_WEB_FONT_SUBSET}
  DEPENDS ${PALISADE_WEB_UI_FONT}
  COMMENT "Keeping the glyphs the game shows from ${PALISADE_WEB_UI_FONT}")

set_target_properties(palisade PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
# A phone downloads every byte: scripts/web builds for size (MinSizeRel), the link's wasm-opt
# pass shrinks harder still, and the script carries only what a browser page needs.
target_link_options(palisade PRIVATE
  -Oz
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sMINIFY_HTML=0
  # SDL's audio resumes the page's sound on the first touch and calls back through dynCall. The
  # names start with $, so they come from a file rather than through the build tool's shell.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PALISADE_WEB_PAGE_DIR}/library_funcs.json"
  "SHELL:--shell-file ${PALISADE_WEB_PAGE_DIR}/page.html"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${PALISADE_WEB_FONT_SUBSET}@${PALISADE_WEB_UI_FONT}")
foreach(script ${PALISADE_WEB_PRE_JS})
  target_link_options(palisade PRIVATE "SHELL:--pre-js ${PALISADE_WEB_PAGE_DIR}/${script}")
  set_property(TARGET palisade APPEND PROPERTY LINK_DEPENDS ${PALISADE_WEB_PAGE_DIR}/${script})
endforeach()
set_property(TARGET palisade APPEND PROPERTY LINK_DEPENDS ${PALISADE_WEB_PAGE_DIR}/page.html)
# The .data file is made at link time, so a changed content file links again.
file(GLOB_RECURSE PALISADE_WEB_CONTENT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_property(TARGET palisade APPEND PROPERTY LINK_DEPENDS ${PALISADE_WEB_CONTENT})

set(PALISADE_WEB_ICONS ${CMAKE_BINARY_DIR}/icon-192.png ${CMAKE_BINARY_DIR}/icon-512.png ${CMAKE_BINARY_DIR}/icon-180.png)
add_custom_command(OUTPUT ${PALISADE_WEB_ICONS}
  COMMAND ${PALISADE_WEB_PYTHON} ${PALISADE_WEB_PAGE_DIR}/page_icon.py ${CMAKE_BINARY_DIR}
    192:icon-192.png 512:icon-512.png 180:icon-180.png
  DEPENDS ${PALISADE_WEB_PAGE_DIR}/page_icon.py
  COMMENT "Drawing the page's icons")
add_custom_target(palisade_web_files DEPENDS ${PALISADE_WEB_ICONS} ${PALISADE_WEB_FONT_SUBSET})
add_dependencies(palisade palisade_web_files)
set_property(TARGET palisade APPEND PROPERTY LINK_DEPENDS ${PALISADE_WEB_FONT_SUBSET})
add_custom_command(TARGET palisade POST_BUILD
  COMMAND ${PALISADE_WEB_PYTHON} ${PALISADE_WEB_PAGE_DIR}/finish_page.py ${CMAKE_BINARY_DIR} ${PALISADE_WEB_PAGE_DIR}
  COMMENT "Finishing the page: manifest, service worker, compressed copies")
set_property(TARGET palisade APPEND PROPERTY LINK_DEPENDS
  ${PALISADE_WEB_PAGE_DIR}/service_worker.js ${PALISADE_WEB_PAGE_DIR}/finish_page.py)
