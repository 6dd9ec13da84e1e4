# The game's source lists, one per floor group of src/floors.txt, for the desktop build
# (CMakeLists.txt) and the page (web/web.cmake) alike. A new file is found by its folder.
set(ZV_SRC ${CMAKE_CURRENT_LIST_DIR}/../src)
cmake_path(NORMAL_PATH ZV_SRC)

function(zv_glob out)
  set(files "")
  foreach(dir ${ARGN})
    file(GLOB found CONFIGURE_DEPENDS ${ZV_SRC}/${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# The display runtime without a backend, and each backend.
zv_glob(ZV_ENGINE_SOURCES engine)
zv_glob(ZV_HEADLESS_SOURCES engine/headless)
zv_glob(ZV_SDL_SOURCES engine/sdl)
zv_glob(ZV_WEB_BACKEND_SOURCES engine/web)
# The adapters to the outside world with the shell's own look they draw with; the
# desktop's web GET (curl) and the page's implementations apart.
zv_glob(ZV_PLATFORM_SOURCES look platform)
set(ZV_PLATFORM_DESKTOP_SOURCES ${ZV_SRC}/platform/WebGetCurl.cpp)
list(REMOVE_ITEM ZV_PLATFORM_SOURCES ${ZV_PLATFORM_DESKTOP_SOURCES})
zv_glob(ZV_PLATFORM_WEB_SOURCES platform/web)
zv_glob(ZV_CORE_SOURCES core)
# The launcher: user data, the service objects, the application shell.
zv_glob(ZV_LAUNCHER_SOURCES data services shell)
# The desktop's main() helpers (main.cpp itself is the executable's own).
zv_glob(ZV_APP_SOURCES app)
list(REMOVE_ITEM ZV_APP_SOURCES ${ZV_SRC}/app/main.cpp)
# The in-game module: run, characters, lobby, sports games and their art.
zv_glob(ZV_INGAME_SOURCES run characters lobby minigames art)
