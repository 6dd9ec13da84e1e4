# Cover, lobby, a run, the result and home again; then a second start on the same data
# folder finds in the database what the first one stored.
file(REMOVE_RECURSE ${WORK}/lobby-round-trip)
foreach(script lobby_round_trip lobby_relaunch)
  execute_process(COMMAND ${EXE} --headless --seed 7 --data-dir ${WORK}/lobby-round-trip
                          --script ${DIR}/${script}.script
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${script} failed (${rc}): ${err}")
  endif()
endforeach()
