# The static-module build (the in-game module linked into the executable) starts its game
# headless with no module file beside it.
set(dir ${WORK}/static-module)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir}/Resource)
file(COPY ${EXE} DESTINATION ${dir})
get_filename_component(name ${EXE} NAME)
file(WRITE ${dir}/script.zvs "tick 120\nexpect module loaded\nexpect Ingame.cntMeter > 0\ndump\n")
execute_process(COMMAND ${dir}/${name} --headless --dev-run --data-dir ${dir}/data
                        --script ${dir}/script.zvs
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit ${rc}\n${out}\n${err}")
endif()
