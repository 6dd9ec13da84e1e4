# The same seed and script give the same run: the dumps of two plays match line for line.
foreach(i 1 2)
  execute_process(COMMAND ${EXE} --headless --seed 11 --autopilot --data-dir ${WORK}/replay-${i}
                          --script ${SCRIPT}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out${i} ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "play ${i} failed (${rc}): ${err}")
  endif()
endforeach()
if(NOT out1 STREQUAL out2)
  message(FATAL_ERROR "two plays of the same seed and script differ:\n${out1}\n---\n${out2}")
endif()
string(LENGTH "${out1}" length)
if(length LESS 1000)
  message(FATAL_ERROR "the replay printed too little to compare: ${out1}")
endif()
