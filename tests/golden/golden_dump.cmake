# Plays a recorded scenario and compares its dumps, line for line, with the dumps kept
# beside it (NAME.dump). With ZV_REWRITE_GOLDEN set it writes them anew instead.
file(STRINGS ${SCRIPT} first LIMIT_COUNT 1)
set(extra "")
if(first MATCHES "^#! (.*)$")
  separate_arguments(extra UNIX_COMMAND "${CMAKE_MATCH_1}")
endif()
get_filename_component(name ${SCRIPT} NAME_WE)
get_filename_component(dir ${SCRIPT} DIRECTORY)
set(kept ${dir}/${name}.dump)
file(REMOVE_RECURSE ${WORK}/golden-${name})
execute_process(COMMAND ${EXE} --headless --seed 7 --data-dir ${WORK}/golden-${name} ${extra}
                        --script ${SCRIPT}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${name} failed (${rc}): ${err}")
endif()
if(DEFINED ENV{ZV_REWRITE_GOLDEN})
  file(WRITE ${kept} "${out}")
  message(STATUS "rewrote ${kept}")
  return()
endif()
file(READ ${kept} expected)
if(NOT out STREQUAL expected)
  file(WRITE ${WORK}/${name}.actual.dump "${out}")
  execute_process(COMMAND diff ${kept} ${WORK}/${name}.actual.dump OUTPUT_VARIABLE diff)
  message(FATAL_ERROR "the dumps of ${name} differ from ${kept} (if the change is meant, "
                      "run make golden):\n${diff}")
endif()
