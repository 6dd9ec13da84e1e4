# The game in a page: the same launcher and in-game sources, built to WebAssembly with
# the browser backend (src/engine/web) instead of the SDL and headless ones. Included by
# the top-level CMakeLists.txt when configured with emcmake (see tools/web.sh).
set(ZV_WEB_DEPS "" CACHE PATH "Folder of the web libraries built by tools/web-deps.sh")
set(ZV_WEB_FONT /usr/share/fonts/truetype/wqy/wqy-microhei.ttc CACHE FILEPATH "Font shipped in the page")
if(NOT EXISTS ${ZV_WEB_DEPS}/lib/libsqlite3.a)
  message(FATAL_ERROR "ZV_WEB_DEPS must name the folder tools/web-deps.sh prints")
endif()

include(cmake/Sources.cmake)
# The desktop's backends, web GET and main() helpers stay out.
set(ZV_WEB_SOURCES ${ZV_ENGINE_SOURCES} ${ZV_WEB_BACKEND_SOURCES} ${ZV_PLATFORM_SOURCES}
  ${ZV_PLATFORM_WEB_SOURCES} ${ZV_CORE_SOURCES} ${ZV_LAUNCHER_SOURCES} ${ZV_INGAME_SOURCES})

configure_file(cmake/Version.h.in ${CMAKE_BINARY_DIR}/generated/Version.h @ONLY)
# The build stamp a kept game carries, written at every build (when it changes).
set(ZV_STAMP_COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}
  -DOUT=${CMAKE_BINARY_DIR}/generated/BuildStamp.h -DVERSION=${PROJECT_VERSION}
  -P ${CMAKE_SOURCE_DIR}/cmake/BuildStamp.cmake)
execute_process(COMMAND ${ZV_STAMP_COMMAND})
add_custom_target(build_stamp COMMAND ${ZV_STAMP_COMMAND}
  BYPRODUCTS ${CMAKE_BINARY_DIR}/generated/BuildStamp.h)
add_executable(zorvane_web ${ZV_WEB_SOURCES} web/main.cpp tools/gen_sounds.cpp)
add_dependencies(zorvane_web build_stamp)
# The page synthesises its sounds itself instead of downloading them.
set_source_files_properties(tools/gen_sounds.cpp PROPERTIES COMPILE_DEFINITIONS main=zv_gen_sounds)
target_include_directories(zorvane_web PRIVATE src ${CMAKE_BINARY_DIR}/generated)
target_include_directories(zorvane_web SYSTEM PRIVATE ${ZV_WEB_DEPS}/include)
# Wasm SIMD (every browser since 2023) lets the renderer's loops use it: a frame in a
# quarter less time.
target_compile_options(zorvane_web PRIVATE -msimd128 -include ${CMAKE_SOURCE_DIR}/web/shim.h
  -Wno-unused-private-field)  # fields read only by the desktop's code
target_link_libraries(zorvane_web PRIVATE ${ZV_WEB_DEPS}/lib/libsqlite3.a ${ZV_WEB_DEPS}/lib/libpugixml.a)
set(ZV_WEB_OUT ${CMAKE_BINARY_DIR}/web)
set_target_properties(zorvane_web PROPERTIES OUTPUT_NAME index SUFFIX .html
  RUNTIME_OUTPUT_DIRECTORY ${ZV_WEB_OUT})
target_link_options(zorvane_web PRIVATE
  -sFETCH=1 -lidbfs.js -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web
  -sMINIFY_HTML=0 "-sEXPORTED_RUNTIME_METHODS=['ccall']"
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/Resource"
  "SHELL:--preload-file ${ZV_WEB_FONT}@/Resource/font/wqy-microhei.ttc")
set_property(TARGET zorvane_web APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/web/shell.html ${CMAKE_SOURCE_DIR}/web/pre.js)
# The game's own web pages (terms, privacy), which the page opens beside itself.
add_custom_command(TARGET zorvane_web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets/web ${ZV_WEB_OUT}/Resource/web)
