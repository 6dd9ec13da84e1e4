# Fails when a file outside the window backend (src/engine/sdl) includes a header of SDL,
# SDL_ttf, SDL_image, SDL_mixer or fontconfig: the game and the engine core never see them.
file(GLOB_RECURSE files ${SRC}/src/*.cpp ${SRC}/src/*.h ${SRC}/tests/*.cpp ${SRC}/tests/*.h
  ${SRC}/bench/*.cpp ${SRC}/bench/*.h ${SRC}/tools/*.cpp)
list(FILTER files EXCLUDE REGEX "/src/engine/sdl/")
set(found "")
foreach(f ${files})
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](SDL2/|SDL[_.a-z]|fontconfig/)")
  foreach(l ${lines})
    file(RELATIVE_PATH rel ${SRC} ${f})
    string(APPEND found "  ${rel}: ${l}\n")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "only src/engine/sdl may include SDL or fontconfig headers:\n${found}")
endif()
