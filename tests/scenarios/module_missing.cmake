# Without its in-game module beside it, the game says which file it could not load and why.
set(dir ${WORK}/module-missing)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir}/Resource)
file(COPY ${EXE} DESTINATION ${dir})
file(WRITE ${dir}/script.zvs "tick 140\nexpect module failed\nexpect popupConfirm.kind ALERT\nexpect popupConfirm.title LOAD FAILED\nexpect popupConfirm.nmFnOk gameClose\ndump\n")
execute_process(COMMAND ${dir}/zorvane --headless --data-dir ${dir}/data --script ${dir}/script.zvs
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit ${rc}\n${out}\n${err}")
endif()
if(NOT out MATCHES "View_Ingame.so")
  message(FATAL_ERROR "the alert does not name the module file: ${out}")
endif()
