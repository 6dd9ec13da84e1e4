# The game in a page: the same launcher and in-game sources, built to WebAssembly with
# the browser backend (src/engine/web) instead of the SDL and headless ones. Included by
# the top-level CMakeLists.txt when configured with emcmake (see tools/web.sh).
#
# Two builds of the game: one with WebAssembly SIMD (every browser since 2023), and one
# without for the browsers that lack it; the page loads the one the browser runs. The
# icon tool draws the page's icons from the game's art at build time, and web/pack.mjs
# gives the files content-hashed names, the page, its service worker and its manifest in
# build-web/web.
set(ZV_WEB_DEPS "" CACHE PATH "Folder of the web libraries built by tools/web-deps.sh")
set(ZV_WEB_FONT /usr/share/fonts/truetype/wqy/wqy-microhei.ttc CACHE FILEPATH "Font shipped in the page")
if(NOT EXISTS ${ZV_WEB_DEPS}/lib/libsqlite3.a)
  message(FATAL_ERROR "ZV_WEB_DEPS must name the folder tools/web-deps.sh prints")
endif()
find_program(ZV_NODE NAMES node nodejs REQUIRED)

include(cmake/Sources.cmake)
# The desktop's backends, web GET and main() helpers stay out.
set(ZV_WEB_SOURCES ${ZV_ENGINE_SOURCES} ${ZV_WEB_BACKEND_SOURCES} ${ZV_PLATFORM_SOURCES}
  ${ZV_PLATFORM_WEB_SOURCES} ${ZV_CORE_SOURCES} ${ZV_LAUNCHER_SOURCES} ${ZV_INGAME_SOURCES})
include(cmake/Generated.cmake)
set(ZV_WEB_RAW ${CMAKE_BINARY_DIR}/raw)
set(ZV_WEB_OUT ${CMAKE_BINARY_DIR}/web)
set(ZV_WEB_LIBS ${ZV_WEB_DEPS}/lib/libsqlite3.a ${ZV_WEB_DEPS}/lib/libpugixml.a)

function(zv_web_compile target)
  target_include_directories(${target} PRIVATE src ${CMAKE_BINARY_DIR}/generated)
  target_include_directories(${target} SYSTEM PRIVATE ${ZV_WEB_DEPS}/include)
  target_compile_options(${target} PRIVATE -include ${CMAKE_SOURCE_DIR}/web/shim.h
    -Wno-unused-private-field)  # fields read only by the desktop's code
endfunction()

# The game's sources once without SIMD: the page for browsers without it, and the icons.
add_library(zv_web_plain OBJECT ${ZV_WEB_SOURCES})
add_dependencies(zv_web_plain build_stamp)
zv_web_compile(zv_web_plain)

# One build of the page: its own main(), the sounds' synthesiser, and the game's objects
# (or, with SIMD, the game's sources compiled again for it).
function(zv_web_page target folder)
  add_executable(${target} web/main.cpp web/StorageWarning.cpp tools/gen_sounds.cpp ${ARGN})
  add_dependencies(${target} build_stamp)
  zv_web_compile(${target})
  target_link_libraries(${target} PRIVATE ${ZV_WEB_LIBS})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX .html
    RUNTIME_OUTPUT_DIRECTORY ${ZV_WEB_RAW}/${folder})
  target_link_options(${target} PRIVATE
    -sFETCH=1 -lidbfs.js -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web
    -sMINIFY_HTML=0 "-sEXPORTED_RUNTIME_METHODS=['ccall']"
    "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/Resource"
    "SHELL:--preload-file ${ZV_WEB_FONT}@/Resource/font/wqy-microhei.ttc")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${CMAKE_SOURCE_DIR}/web/shell.html ${CMAKE_SOURCE_DIR}/web/pre.js)
endfunction()
# The page synthesises its sounds itself instead of downloading them.
set_source_files_properties(tools/gen_sounds.cpp PROPERTIES COMPILE_DEFINITIONS main=zv_gen_sounds)

# Wasm SIMD lets the renderer's loops use it: a frame in a quarter less time.
zv_web_page(zorvane_web simd ${ZV_WEB_SOURCES})
target_compile_options(zorvane_web PRIVATE -msimd128)
zv_web_page(zorvane_web_plain plain $<TARGET_OBJECTS:zv_web_plain>)

# The icon tool runs in node at build time, on the same objects.
add_executable(zv_web_icons web/icons.cpp $<TARGET_OBJECTS:zv_web_plain>)
zv_web_compile(zv_web_icons)
target_include_directories(zv_web_icons SYSTEM PRIVATE ${ZV_WEB_DEPS}/include)
target_link_libraries(zv_web_icons PRIVATE ${ZV_WEB_LIBS})
set_target_properties(zv_web_icons PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZV_WEB_RAW}/tools)
target_link_options(zv_web_icons PRIVATE -sFETCH=1 -sENVIRONMENT=node -sNODERAWFS=1
  -sWASM_ASYNC_COMPILATION=0  # node 18 and later have a fetch() that takes no file paths
  -sALLOW_MEMORY_GROWTH=1)

file(GLOB ZV_WEB_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/web/*)
set(ZV_WEB_STAMP ${ZV_WEB_OUT}/.packed)
add_custom_command(OUTPUT ${ZV_WEB_STAMP}
  COMMAND ${ZV_NODE} $<TARGET_FILE:zv_web_icons> ${ZV_WEB_RAW}/icons
  # With the game's own web pages (terms, privacy), which the page opens beside itself.
  COMMAND ${ZV_NODE} ${CMAKE_SOURCE_DIR}/web/pack.mjs ${ZV_WEB_RAW} ${ZV_WEB_OUT} ${CMAKE_SOURCE_DIR}/assets/web
  COMMAND ${CMAKE_COMMAND} -E touch ${ZV_WEB_STAMP}
  DEPENDS zorvane_web zorvane_web_plain zv_web_icons ${CMAKE_SOURCE_DIR}/web/pack.mjs
    ${CMAKE_SOURCE_DIR}/web/sw.js ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${ZV_WEB_PAGES}
  COMMENT "Packing the page into ${ZV_WEB_OUT}"
  VERBATIM)
add_custom_target(zv_web_pack ALL DEPENDS ${ZV_WEB_STAMP})
