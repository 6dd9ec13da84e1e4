# Fails when clang-format would change any C++ file of the tree.
file(GLOB_RECURSE files ${SRC}/src/*.cpp ${SRC}/src/*.h ${SRC}/tests/*.cpp ${SRC}/tests/*.h
  ${SRC}/bench/*.cpp ${SRC}/tools/*.cpp)
execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror ${files} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "clang-format would change the files above; run: make format")
endif()
